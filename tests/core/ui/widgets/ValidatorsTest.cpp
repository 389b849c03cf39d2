/*
 * Runs tables of texts through the ValidateUtility checks for emails, CPF numbers, phones and
 * dates, comparing each answer with the verdict stored in the same row. Each table has its own
 * empty fixture class, because gtest groups parameterised tests by that class. A failing row
 * prints its text, and one further test feeds the email check long and badly encoded input.
 */
#include <gtest/gtest.h>

#include "core/ui/widgets/ValidateUtility.h"

namespace varko {
namespace {

struct TextCase {
  const char* text;
  bool valid;
};

class Email : public ::testing::TestWithParam<TextCase> {};
TEST_P(Email, MatchesTheAddressRules) { EXPECT_EQ(ValidateUtility::IsValidEmail(GetParam().text), GetParam().valid) << GetParam().text; }
INSTANTIATE_TEST_SUITE_P(
    Table, Email,
    ::testing::Values(TextCase{"ana@mail.com", true}, TextCase{"a.b-c+d_e@sub.mail.com.br", true},
                      TextCase{"ANA@MAIL.COM", true},  // letter case is ignored
                      TextCase{"Ana.Silva@Mail.com", true}, TextCase{"jos\xC3\xA9@exemplo.com.br", true},
                      TextCase{"\"ana silva\"@mail.com", true}, TextCase{"ana@123.com", true},
                      TextCase{"ana@mail.com.", true}, TextCase{"", false}, TextCase{"plainaddress", false},
                      TextCase{"@mail.com", false}, TextCase{"ana@", false}, TextCase{"ana@mail", false},
                      TextCase{".ana@mail.com", false}, TextCase{"ana..b@mail.com", false},
                      TextCase{"ana@mail..com", false}, TextCase{"ana@mail.123", false},
                      TextCase{"an a@mail.com", false}, TextCase{" ana@mail.com", false},
                      TextCase{"ana@-mail.com", false}, TextCase{"ana@mail.com-", false}));

TEST(EmailCheck, HostileInputEndsQuickly) {
  // An opening quote that is never closed, followed by 20000 spaces: a matcher that backtracks
  // over the quoted part would spend its time here.
  std::string quoted = "\"" + std::string(20000, ' ') + "x";
  EXPECT_FALSE(ValidateUtility::IsValidEmail(quoted));
  EXPECT_FALSE(ValidateUtility::IsValidEmail(std::string(50000, 'a') + "@"));
  // The bytes FF and FE cannot occur in UTF-8, unlike the encoded accent accepted in the table.
  EXPECT_FALSE(ValidateUtility::IsValidEmail("\xFF\xFE@mail.com"));
}

class Cpf : public ::testing::TestWithParam<TextCase> {};
TEST_P(Cpf, ChecksBothDigits) { EXPECT_EQ(ValidateUtility::IsValidCpf(GetParam().text), GetParam().valid) << GetParam().text; }
// For 529982247 the weights 10 to 2 give a sum of 295, and 295 * 10 % 11 = 2; with that 2
// appended, the weights 11 to 2 give 347, and 3470 % 11 = 5. So 25 passes, 26 breaks the second
// digit and 15 the first. Spaces around the number are accepted.
INSTANTIATE_TEST_SUITE_P(Table, Cpf,
                         ::testing::Values(TextCase{"529.982.247-25", true}, TextCase{"52998224725", true},
                                           TextCase{"  529.982.247-25 ", true}, TextCase{"529.982.247-26", false},
                                           TextCase{"529.982.247-15", false}, TextCase{"123", false},
                                           TextCase{"5299822472a", false}, TextCase{"", false},
                                           TextCase{"529.982.247-250", false}));

class Phone : public ::testing::TestWithParam<TextCase> {};
TEST_P(Phone, MatchesTheBrazilianForms) { EXPECT_EQ(ValidateUtility::IsValidPhone(GetParam().text), GetParam().valid) << GetParam().text; }
// The parentheses are required, and the rejected rows also cover an area code starting with 0, a 0
// after the leading 9, a first digit of 1 and one digit too many.
INSTANTIATE_TEST_SUITE_P(Table, Phone,
                         ::testing::Values(TextCase{"(11) 91234-5678", true}, TextCase{"(11) 3123-4567", true},
                                           TextCase{"(01) 3123-4567", false}, TextCase{"(11) 90123-4567", false},
                                           TextCase{"(11) 1123-4567", false}, TextCase{"11 3123-4567", false},
                                           TextCase{"(11) 3123-45678", false}));

struct DateCase {
  const char* value;
  const char* format;
  bool valid;
};
class Date : public ::testing::TestWithParam<DateCase> {};
TEST_P(Date, ParsesExactlyFrom1753) {
  EXPECT_EQ(ValidateUtility::IsValidDate(GetParam().value, GetParam().format), GetParam().valid) << GetParam().value;
}
// Days are checked against the calendar: 29 February passes in 2024 and fails in 2023. Unlike the
// CPF check, a trailing space is refused.
INSTANTIATE_TEST_SUITE_P(Table, Date,
                         ::testing::Values(DateCase{"31/12/2023", "dd/MM/yyyy", true},
                                           DateCase{"29/02/2024", "dd/MM/yyyy", true},
                                           DateCase{"29/02/2023", "dd/MM/yyyy", false},
                                           DateCase{"31/04/2023", "dd/MM/yyyy", false},
                                           DateCase{"01/01/1753", "dd/MM/yyyy", true},
                                           DateCase{"31/12/1752", "dd/MM/yyyy", false},
                                           DateCase{"2023-12-31", "yyyy-MM-dd", true},
                                           DateCase{"31/12/2023 ", "dd/MM/yyyy", false},
                                           DateCase{"", "dd/MM/yyyy", false}));

}  // namespace
}  // namespace varko
