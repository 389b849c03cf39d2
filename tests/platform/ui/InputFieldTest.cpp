/*
 * Types into input fields through the fixture's simulated keyboard and checks the stored text, the
 * text on show and the events sent. A tap gives a field the focus, and typed characters then pass
 * its content type, its length limit and an optional hook before they are stored. What is
 * displayed is derived from the stored text by masking or a live filter, so the two are checked
 * separately.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LiveDecorationFilter.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {
namespace {

class InputFields : public UiFixture {
 protected:
  // The extra text is pasted in after the placeholder's value, so it has to start with a comma, as
  // in ,"characterLimit":3, and must leave the JSON valid.
  InputField* Make(const std::string& extra = "") {
    std::string d = R"({"name":"Field","rect":{"sizeDelta":[300,48]},"components":[{"type":"Image"},
      {"type":"InputField","placeholder":"email")" + extra + "}]}";
    Object* o = Build(d);
    return o->GetComponent<InputField>();
  }
};

TEST_F(InputFields, TapFocusesAndTypingGoesToTheField) {
  InputField* f = Make();
  std::vector<int> heights;
  ui.keyboard().AddHeightListener([&](int h) { heights.push_back(h); });
  EXPECT_TRUE(f->placeholder()->enabled());
  Tap(&f->object());
  EXPECT_TRUE(f->isFocused());
  Type("ana@mail.com");
  EXPECT_EQ(f->text(), "ana@mail.com");
  EXPECT_EQ(f->textComponent()->text(), "ana@mail.com");
  EXPECT_FALSE(f->placeholder()->enabled());
  Backspace(4);
  EXPECT_EQ(f->text(), "ana@mail");
  // The field covers x 75 to 375 and y 376 to 424, so this point is well outside it.
  Tap(Vec2{10, 10});  // elsewhere: focus and keyboard go
  EXPECT_FALSE(f->isFocused());
  // The keyboard reports its height once when it opens and once when it closes; the typing in
  // between adds no reports.
  EXPECT_EQ(heights, (std::vector<int>{320, 0}));
}

TEST_F(InputFields, EnterSubmitsAndEndsEditing) {
  InputField* f = Make();
  std::string submitted, ended;
  f->onSubmit.AddListener([&](const std::string& s) { submitted = s; });
  f->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  Tap(&f->object());
  Type("hi");
  rt.input().KeyEnter();
  // The key is handled while the frame runs, so the events are not expected before it.
  Frame();
  EXPECT_EQ(submitted, "hi");
  EXPECT_EQ(ended, "hi");
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ui.keyboard().height(), 0);
}

// A row of the table: typed is what the keyboard sends, expected is what the field should keep.
struct ContentCase {
  const char* name;
  const char* contentType;
  const char* typed;
  const char* expected;
};

class ContentTypes : public InputFields, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentTypes, FilterTypedCharacters) {
  // The inserted text closes the quote around the content type itself, since Make adds just the
  // closing brackets.
  InputField* f = Make(std::string(R"(,"contentType":")") + GetParam().contentType + "\"");
  Tap(&f->object());
  Type(GetParam().typed);
  EXPECT_EQ(f->text(), GetParam().expected);
}

// Characters are judged by what is already in the field. In "-12a-3" the first minus stands at the
// start and stays, while the letter and the second minus are refused, giving "-123". The name case
// also changes letters and drops the doubled space. The case names become test names, so they must
// be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Table, ContentTypes,
                         ::testing::Values(ContentCase{"Integer", "IntegerNumber", "-12a-3", "-123"},
                                           ContentCase{"Decimal", "DecimalNumber", "1.5.2", "1.52"},
                                           ContentCase{"Pin", "Pin", "12-34", "1234"},
                                           ContentCase{"Alphanumeric", "Alphanumeric", "ab_1 c", "ab1c"},
                                           ContentCase{"Name", "Name", "maria  DA silva", "Maria Da Silva"},
                                           ContentCase{"Email", "EmailAddress", "a b@@c..d", "ab@c.d"},
                                           ContentCase{"Standard", "Standard", "çã 🙂", "çã 🙂"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFields, CharacterLimitCountsCharactersNotBytes) {
  InputField* f = Make(R"(,"characterLimit":3)");
  Tap(&f->object());
  Type("ãéíóú");
  // Each of these letters takes two bytes in UTF-8, so a limit counted in bytes would have stopped
  // after the first. Text set by code is cut at the same limit.
  EXPECT_EQ(f->text(), "ãéí");
  f->SetText("abcdef");
  EXPECT_EQ(f->text(), "abc");
}

TEST_F(InputFields, PasswordShowsMaskOnly) {
  InputField* f = Make(R"(,"contentType":"Password")");
  Tap(&f->object());
  Type("s3cr€t");
  EXPECT_EQ(f->text(), "s3cr€t");
  // Six characters but eight bytes, as the euro sign takes three: the mask has one star per
  // character.
  EXPECT_EQ(f->textComponent()->text(), "******");
}

TEST_F(InputFields, ValidateHookMayRewriteTheText) {
  InputField* f = Make();
  // Inserts a "/" after two digits, refusing letters.
  f->onValidateInput = [f](const std::string& text, int index, char32_t c) -> char32_t {
    // Returning zero refuses the character, so the "x" is neither stored nor reported as a change.
    if (c < '0' || c > '9') return 0;
    // When "3" arrives at index 2 the text becomes "12/" first, and the returned character is then
    // added after the slash. Setting it without notifying keeps "12/" out of the reported changes.
    if (index == 2) f->SetTextWithoutNotify(text + "/");
    return c;
  };
  std::vector<std::string> changes;
  f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  Tap(&f->object());
  Type("1x23");
  EXPECT_EQ(f->text(), "12/3");
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "12/3"}));
}

TEST_F(InputFields, ThousandsOfTypedCharactersStayInTheField) {
  InputField* f = Make();
  Tap(&f->object());
  std::string lots;
  for (int i = 0; i < 5000; ++i) lots += static_cast<char>('a' + i % 26);
  Type(lots);
  EXPECT_EQ(f->text().size(), 5000u);
  // The first of the 5000 letters is an "a", so removing 4999 from the end has to leave exactly
  // that one.
  Backspace(4999);
  EXPECT_EQ(f->text(), "a");
}

// Wraps the text in brackets. The opening one shifts each caret position by one, so the two caret
// methods add and subtract 1 to stay each other's inverse.
class Dots : public LiveDecorationFilter {
 public:
  std::string ProcessText(const std::string& text, int) override { return "[" + text + "]"; }
  int DetermineProcessedCaret(const std::string&, int caret, const std::string&) override { return caret + 1; }
  int DetermineCaret(const std::string&, const std::string&, int caret) override { return caret - 1; }
  bool UpdateFilter(std::string&, bool) override { return false; }
};

TEST_F(InputFields, LiveFilterChangesWhatIsShownNotTheText) {
  InputField* f = Make();
  Dots dots;
  f->SetLiveDecorationFilter(&dots);
  Tap(&f->object());
  Type("12");
  EXPECT_EQ(f->text(), "12");
  EXPECT_EQ(f->displayText(), "[12]");
  // The caret stands at 2 after typing "12"; the opening bracket moves it to 3, just before the
  // closing one.
  EXPECT_EQ(f->displayCaretPosition(), 3);
  // The filter is a local object handed over by address, so it is taken off the field before it
  // goes out of scope.
  f->SetLiveDecorationFilter(nullptr);
  EXPECT_EQ(f->displayText(), "12");
}

TEST_F(InputFields, FieldWithoutChildrenBuildsItsLabels) {
  InputField* f = Make();
  EXPECT_NE(f->object().Find("Text"), nullptr);
  EXPECT_EQ(f->placeholder()->text(), "email");
  EXPECT_TRUE(f->placeholder()->verbatim() == false);
}

}  // namespace
}  // namespace varko::testing
