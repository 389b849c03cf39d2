/*
 * Guards a date input in two stages. Validate filters each typed character by its position, and
 * OnValueChanged then runs ClampDay on the whole text, because the right day limit is known only
 * once month and year are there. Awake hangs both on the field through a handle, and OnDestroy
 * takes them off.
 */
#include "core/ui/widgets/ValidateDateInputField.h"

#include <cstdio>

#include "platform/ui/InputField.h"

namespace varko {

namespace {
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// `month` must be 1 to 12, as it indexes the table; ClampDay checks this first. The year 2000 is a
// leap year, 1900 is not.
int DaysInMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[month - 1];
}
}  // namespace

void ValidateDateInputField::Awake() {
  auto* field = GetComponent<InputField>();
  if (!field) return;
  auto h = handleAs<ValidateDateInputField>();
  field->onValidateInput = [h](const std::string& text, int index, char32_t c) -> char32_t {
    auto* self = h.Get();
    return self ? self->Validate(text, index, c) : c;
  };
  _listener = field->onValueChanged.AddListener([h](const std::string& text) {
    if (auto* self = h.Get()) self->OnValueChanged(text);
  });
}

void ValidateDateInputField::OnDestroy() {
  if (auto* field = GetComponent<InputField>()) {
    field->onValidateInput = nullptr;
    field->onValueChanged.RemoveListener(_listener);
  }
}

char32_t ValidateDateInputField::Validate(const std::string& t, int i, char32_t c) {
  auto* field = GetComponent<InputField>();
  if (i >= LENGTH) return 0;
  if (i == 1 && c == '/') {
    // With "5" in the field, "/" rewrites the text to "05" and is accepted itself; "0" is refused
    // because there is no day 00.
    if (t.empty() || t[0] == '0' || !IsDigit(static_cast<unsigned char>(t[0]))) return 0;
    if (field) field->SetTextWithoutNotify("0" + t);
    return '/';
  }
  // The same for a lone month digit: "12/3" becomes "12/03" before the "/" is accepted.
  if (i == 4 && c == '/') {
    size_t slash = t.find('/');
    if (slash == std::string::npos) return 0;
    std::string month = t.substr(slash + 1);
    if (month.empty() || month == "0") return 0;
    if (field) field->SetTextWithoutNotify(t.substr(0, slash) + "/0" + month);
    return '/';
  }
  if (i == 2 || i == 5) return '/';
  if (!IsDigit(c)) return 0;
  if (i == 1) {
    // The first digit is taken unchecked, so "4" can stand alone as the start of "04/"; here "45"
    // is refused.
    char b = t.empty() ? '\0' : t[0];
    if ((b == '0' || b == '1' || b == '2') && !(b == '0' && c == '0')) return c;
    if (b == '3' && (c == '0' || c == '1')) return c;
    return 0;
  }
  if (i == 4) {
    char b = t.size() > 3 ? t[3] : '\0';
    if (b == '0' && c != '0') return c;
    if (b == '1' && (c == '0' || c == '1' || c == '2')) return c;
    return 0;
  }
  return c;
}

std::string ValidateDateInputField::ClampDay(const std::string& text) {
  // The shape is checked in full first, so the std::stoi calls below see digits only and cannot
  // throw.
  if (text.size() != LENGTH || text[2] != '/' || text[5] != '/') return {};
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!IsDigit(static_cast<unsigned char>(text[i]))) return {};
  int day = std::stoi(text.substr(0, 2)), month = std::stoi(text.substr(3, 2)), year = std::stoi(text.substr(6, 4));
  if (year == 0 || month < 1 || month > 12 || day < 1) return {};
  // For 31/04/2023 the limit is 30, so the result is 30/04/2023.
  int max = DaysInMonth(year, month);
  if (day <= max) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", max);
  return std::string(buf) + text.substr(2);
}

void ValidateDateInputField::OnValueChanged(const std::string& text) {
  if (!_applyChanges) return;
  std::string fixed = ClampDay(text);
  if (fixed.empty()) return;
  auto* field = GetComponent<InputField>();
  if (!field) return;
  // While the flag is down, a change event raised by SetText returns at once instead of clamping
  // again.
  _applyChanges = false;
  field->SetText(fixed);
  _applyChanges = true;
}

}  // namespace varko
