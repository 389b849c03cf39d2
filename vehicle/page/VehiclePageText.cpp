#include "vehicle/page/VehiclePageText.h"

#include <charconv>
#include <cctype>
#include <string_view>
#include <vector>

#include "core/text/LocalizationManager.h"
#include "platform/ui/RichText.h"

namespace varko {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Removes every <script> and <style> element with its contents: their text is code, not words
// for the buyer. An element left open runs to the end of the text.
std::string DropCodeElements(const std::string& html) {
  std::string out;
  const std::string lower = Lower(html);
  size_t i = 0;
  while (i < html.size()) {
    size_t script = lower.find("<script", i), style = lower.find("<style", i);
    size_t start = std::min(script, style);
    if (start == std::string::npos) break;
    out.append(html, i, start - i);
    const std::string closing = start == script ? "</script" : "</style";
    size_t end = lower.find(closing, start);
    if (end == std::string::npos) return out;
    size_t close = lower.find('>', end);
    i = close == std::string::npos ? html.size() : close + 1;
  }
  if (i < html.size()) out.append(html, i, std::string::npos);
  return out;
}

}  // namespace

std::string VehiclePageText::YearText(int manufactureYear, int modelYear) {
  std::string out;
  if (manufactureYear != 0) out += std::to_string(manufactureYear);
  if (manufactureYear != 0 && modelYear != 0) out += "/";
  if (modelYear != 0) out += std::to_string(modelYear);
  return out;
}

std::string VehiclePageText::MileageText(const std::string& mileage) {
  // Past a billion kilometres the number is not a mileage: the field shows nothing.
  if (mileage.size() > MAX_MILEAGE_DIGITS) return "";
  std::string out = mileage;
  if (out.size() >= 4) out.insert(out.size() - 3, ".");
  return out + " km";
}

std::string VehiclePageText::PriceText(const LocalizationManager* translations, int price) {
  // A price that is absent or was out of range reads as 0: nothing is shown rather than "R$ 0".
  if (price <= 0) return "";
  return translations ? translations->FixCountryCurrency(static_cast<std::int64_t>(price), false) : std::to_string(price);
}

std::string VehiclePageText::EngineText(const std::string& engine, const std::string& horsepower) {
  if (horsepower.empty()) return engine;
  return engine + " (" + horsepower + "cv)";
}

std::string VehiclePageText::ModelText(const DatabaseModel::VehicleDetails& vehicle) {
  return vehicle.modelo + " " + vehicle.TrueVersion();
}

std::string VehiclePageText::InspectionDate(const std::string& serverDate) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t dash = serverDate.find('-'); ; dash = serverDate.find('-', start)) {
    parts.push_back(serverDate.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  if (parts.size() != 3) return serverDate;
  return parts[2] + "/" + parts[1] + "/" + parts[0];
}

bool VehiclePageText::HasExtraInfo(const std::string& html) {
  std::string rest = html;
  ReplaceAll(rest, "<p><br></p>", "");
  return !rest.empty();
}

std::string VehiclePageText::ExtraInfoText(const std::string& html) {
  std::string text = DropCodeElements(html);
  // The text usually opens with a paragraph; its tag would otherwise become a leading break.
  if (text.starts_with("<p>")) text.erase(0, 3);
  // Paragraphs and list items start on a new line; their ends add nothing.
  ReplaceAll(text, "</p>", "");
  ReplaceAll(text, "</li>", "");
  ReplaceAll(text, "<p>", "<br>");
  ReplaceAll(text, "<li>", "<br>");
  ReplaceAll(text, "&nbsp;", " ");
  std::string plain = RichText::StripServerMarkup(text);
  while (!plain.empty() && plain.back() == '\n') plain.pop_back();
  return plain;
}

std::string VehiclePageText::ChatDescription(const DatabaseModel::VehicleDetails& vehicle) {
  return vehicle.ExhibitionName() + " - " + vehicle.endereco_veiculo + " - ID: " + std::to_string(vehicle.id) + " L" +
         std::to_string(vehicle.unidade_id);
}

std::string VehiclePageText::Format(std::string pattern, const std::string& first, const std::string& second) {
  // Values are put in once, left to right, so a value holding "{1}" stays as it is.
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 3, "{0}") == 0) {
      out += first;
      i += 3;
    } else if (pattern.compare(i, 3, "{1}") == 0) {
      out += second;
      i += 3;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::string VehiclePageText::ShortestFloat(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace varko
