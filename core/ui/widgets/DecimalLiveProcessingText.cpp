/*
 * Shows an input field's digits as a grouped Brazilian number or an amount in reais, while the
 * field keeps its raw text. ProcessText formats the text and raises the typing flag, which
 * UpdateFilter consumes to format it again. The two caret methods convert positions between raw
 * and decorated text by counting digits, as the separators and currency sign exist only in the
 * latter.
 */
#include "core/ui/widgets/DecimalLiveProcessingText.h"

#include <limits>

#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include "core/ui/widgets/WidgetHooks.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Utf8.h"

namespace varko {

namespace {
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Counts digits of the decorated text, leaving out zeros before the first non-zero digit.
struct DigitCounter {
  bool started = false;
  int count = 0;
  // True only when the character was counted, so a caller can stop exactly at the digit it wants.
  // In "1.050" all four digits count, because the zeros follow the 1.
  bool Step(char32_t c) {
    if (!IsDigit(c)) return false;
    if (!started && c == '0') return false;
    started = true;
    ++count;
    return true;
  }
};
}  // namespace

void DecimalLiveProcessingText::Load(const SceneValues& v) {
  type = ReadEnum(v, "processingType", type,
                  {{"Kilometragem", DecimalProcessingType::Kilometragem}, {"Valor", DecimalProcessingType::Valor}});
}

InputField* DecimalLiveProcessingText::Field() const { return GetComponent<InputField>(); }

void DecimalLiveProcessingText::Awake() {
  if (auto* f = Field()) {
    f->characterValidation = InputField::CharacterValidation::Digit;
    f->SetLiveDecorationFilter(this);
  }
}

void DecimalLiveProcessingText::OnDestroy() {
  // Cleared only if it is still this one, so a filter installed later by another component stays.
  if (auto* f = Field(); f && f->liveDecorationFilter() == this) f->SetLiveDecorationFilter(nullptr);
}

std::optional<int64_t> DecimalLiveProcessingText::ParseDigits(const std::string& digits) {
  int64_t v = 0;
  // Tells a text without digits, which gives nothing, from "0", which gives zero.
  bool any = false;
  for (char c : digits) {
    if (c < '0' || c > '9') continue;
    any = true;
    int d = c - '0';
    // Checked before multiplying, so the sum cannot overflow: after 922337203685477580 a 7 still
    // fits and an 8 is refused.
    if (v > (std::numeric_limits<int64_t>::max() - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  if (!any) return std::nullopt;
  return v;
}

std::string DecimalLiveProcessingText::Format(int64_t value) const {
  using namespace icu::number;
  UErrorCode status = U_ZERO_ERROR;
  // Groups from four digits up, so 1500 becomes "1.500".
  LocalizedNumberFormatter f = NumberFormatter::withLocale(icu::Locale("pt", "BR"))
                                   .precision(Precision::integer())
                                   .grouping(UNUM_GROUPING_ON_ALIGNED);
  if (type == DecimalProcessingType::Valor) f = f.unit(icu::CurrencyUnit(u"BRL", status));
  icu::UnicodeString out = f.formatInt(value, status).toString(status);
  // ICU calls do nothing once the status holds an error, so one check covers all the steps above.
  if (U_FAILURE(status)) return {};
  std::string s;
  out.toUTF8String(s);
  return s;
}

std::string DecimalLiveProcessingText::ProcessText(const std::string& text, int) {
  _typing = true;
  if (text.empty()) return _processed = "";
  std::string digits;
  // Leading zeros are dropped: "007" is formatted as 7, and a text of zeros alone shows as empty.
  for (char c : text)
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
  if (digits.empty()) return _processed = "";
  auto v = ParseDigits(digits);
  // Past the 64-bit range the field shows its empty value.
  return _processed = v ? Format(*v) : std::string();
}

int DecimalLiveProcessingText::DetermineProcessedCaret(const std::string&, int caret, const std::string& processed) {
  auto p = Utf8::Decode(processed);
  if (caret <= 0 || p.empty()) return 0;
  DigitCounter counter;
  // The caret goes right after the same digit: raw "1234567" with caret 4 gives 5 in "1.234.567",
  // just after the 4.
  for (size_t i = 0; i < p.size(); ++i)
    if (counter.Step(p[i]) && counter.count == caret) return static_cast<int>(i + 1);
  return static_cast<int>(p.size());
}

int DecimalLiveProcessingText::DetermineCaret(const std::string& text, const std::string& processed, int pcaret) {
  auto p = Utf8::Decode(processed);
  if (pcaret <= 0 || p.empty()) return 0;
  // The end maps to the end of the raw text, which also covers leading zeros that are not
  // displayed: for "007" shown as "7", position 1 gives 3.
  if (pcaret >= static_cast<int>(p.size())) return static_cast<int>(Utf8::Length(text));
  DigitCounter counter;
  // In "1.234" position 3 covers "1.2", which holds two digits, so the raw caret is 2.
  for (int i = 0; i < pcaret; ++i) counter.Step(p[i]);
  return counter.count;
}

bool DecimalLiveProcessingText::UpdateFilter(std::string& processed, bool) {
  InputField* f = Field();
  std::string text = f ? f->text() : std::string();
  // With no ProcessText call since the last update, the text passes through unformatted.
  if (!_typing) {
    processed = text;
    return false;
  }
  _typing = false;
  if (text.empty()) {
    processed = text;
    return true;
  }
  auto v = ParseDigits(text);
  processed = v ? Format(*v) : std::string();
  if (type == DecimalProcessingType::Valor && !processed.empty()) {
    auto& hooks = WidgetHooks::Of(runtime());
    if (hooks.fixCountryCurrency) processed = hooks.fixCountryCurrency(processed);
  }
  return true;
}

}  // namespace varko
