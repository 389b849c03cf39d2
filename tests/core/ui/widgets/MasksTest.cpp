/*
 * Checks widgets that shape input and show numbers: field masks, the price wheel, the slider's
 * label and the canvas that rises above the keyboard. Two kinds of mask are covered. The decimal
 * filter leaves the typed text alone and shows a processed copy, so its tests compare text with
 * displayText and map the caret between them; the date and time validators change the text itself
 * as characters arrive. The other fixtures build their objects from JSON, keep pointers to the
 * parts they read, and run a frame where the widget updates once per frame.
 */
#include <gtest/gtest.h>

#include "core/ui/widgets/AdvancedInputDateFormat.h"
#include "core/ui/widgets/CanvasScreenAutoFix.h"
#include "core/ui/widgets/DecimalLiveProcessingText.h"
#include "core/ui/widgets/InputScroll.h"
#include "core/ui/widgets/KeyboardFixCanvas.h"
#include "core/ui/widgets/TextBoxSlider.h"
#include "core/ui/widgets/WidgetHooks.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SnapScrollWheel.h"
#include "platform/ui/Text.h"
#include "tests/core/ui/widgets/WidgetFixture.h"

namespace varko::testing {
namespace {

// One character but two bytes in UTF-8, which matters wherever a position in the shown text is
// counted.
const std::string NBSP = "\xC2\xA0";

class Masks : public WidgetFixture {};

TEST_F(Masks, MileageShowsGroupedDigitsAndEmptiesToNothing) {
  InputField* f = Field(R"({"type":"DecimalLiveProcessingText","processingType":"Kilometragem"})");
  TypeEach("001234");
  Frame();
  EXPECT_EQ(f->displayText(), "1.234");
  EXPECT_EQ(f->textComponent()->text(), "1.234");
  TypeEach("567");
  Frame();
  EXPECT_EQ(f->displayText(), "1.234.567");
  // The field still holds the typed "001234567", leading zeros included. Seven deletions leave
  // "00", shown as "0"; two more empty it, and then nothing is shown, not a zero.
  Backspace(7);
  Frame();
  EXPECT_EQ(f->displayText(), "0");
  Backspace(2);
  Frame();
  EXPECT_EQ(f->displayText(), "");
  EXPECT_EQ(f->text(), "");
}

TEST_F(Masks, MileageFieldTakesDigitsOnly) {
  InputField* f = Field(R"({"type":"DecimalLiveProcessingText"})");
  TypeEach("1a2.3");
  EXPECT_EQ(f->text(), "123");
}

TEST_F(Masks, PriceUsesTheCountrysCurrencyLabel) {
  // The hook works on the text that is about to be shown. ProcessText called directly still gives
  // "R$", while the field shows "S/". The lambda relies on finding "R$": with no match, replace
  // would throw.
  WidgetHooks::Of(rt).fixCountryCurrency = [](const std::string& s) {
    std::string out = s;
    out.replace(out.find("R$"), 2, "S/");
    return out;
  };
  InputField* f = Field(R"({"type":"DecimalLiveProcessingText","processingType":"Valor"})");
  auto* filter = f->object().GetComponent<DecimalLiveProcessingText>();
  EXPECT_EQ(filter->ProcessText("1234", 4), "R$" + NBSP + "1.234");
  TypeEach("1234");
  Frame();
  EXPECT_EQ(f->displayText(), "S/" + NBSP + "1.234");
}

TEST_F(Masks, NumbersPastSixtyFourBitsShowTheEmptyValue) {
  InputField* f = Field(R"({"type":"DecimalLiveProcessingText"})");
  // A number too large for 64 bits is not cut down to a limit; the field shows its empty value
  // instead.
  Type("99999999999999999999999");
  Frame();
  EXPECT_EQ(f->displayText(), "");
}

// The field caret is a position in the typed text, processedCaret the matching one in the shown
// text.
struct CaretCase {
  const char* processed;
  int caret;
  int processedCaret;
};
class DecimalCaret : public ::testing::TestWithParam<CaretCase> {};
TEST_P(DecimalCaret, MapsBetweenTypedAndShownText) {
  DecimalLiveProcessingText f;
  const auto& c = GetParam();
  // The typed text is passed as empty, so the answer here rests on the caret and the shown text
  // alone.
  EXPECT_EQ(f.DetermineProcessedCaret("", c.caret, c.processed), c.processedCaret);
}
// After two typed digits the shown caret is 3, having passed the dot: "1.2|34". A caret beyond the
// digits stops at the end, 5. The last row counts characters and not bytes: R, the space, 1, the
// dot and 0 make 5. Its literal is split in two because a hex escape would otherwise swallow the
// digit that follows.
INSTANTIATE_TEST_SUITE_P(Table, DecimalCaret,
                         ::testing::Values(CaretCase{"1.234", 0, 0}, CaretCase{"1.234", 1, 1}, CaretCase{"1.234", 2, 3},
                                           CaretCase{"1.234", 4, 5}, CaretCase{"1.234", 9, 5}, CaretCase{"", 3, 0},
                                           CaretCase{"R\xC2\xA0" "1.000", 2, 5}));

TEST(DecimalCaretBack, CountsDigitsBeforeTheShownCaret) {
  DecimalLiveProcessingText f;
  // "1.2" stands before the caret and holds two digits, so the typed caret is 2. Leading zeros are
  // not shown, so counting digits alone would give 4 in the next row, where the end of the text
  // maps to 6.
  EXPECT_EQ(f.DetermineCaret("1234", "1.234", 3), 2);
  EXPECT_EQ(f.DetermineCaret("001234", "1.234", 5), 6);  // at the end: the typed length
  EXPECT_EQ(f.DetermineCaret("1234", "1.234", 0), 0);
  EXPECT_EQ(f.DetermineCaret("1234", "", 3), 0);
}

struct TypingCase {
  const char* name;
  const char* component;
  const char* typed;
  const char* shown;
};
class TypedMask : public Masks, public ::testing::WithParamInterface<TypingCase> {};
// Compares text and not displayText, since these components correct the field's own text. No frame
// is needed for that.
TEST_P(TypedMask, CharacterByCharacter) {
  InputField* f = Field(std::string(R"({"type":")") + GetParam().component + "\"}");
  TypeEach(GetParam().typed);
  EXPECT_EQ(f->text(), GetParam().shown);
}
// A character that cannot fit is refused: "32" stays "3", as there is no day 32. Where a separator
// is due, whatever is typed becomes the separator: in "123" the 3 turns into "/", and in "2335"
// the second 3 turns into ":", leaving 5 for the minutes. The day is checked against its month
// only once the year is complete, so 30/02/2024 becomes 29/02/2024. A year of 0000 is left
// uncorrected.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedMask,
    ::testing::Values(TypingCase{"DayZeroPadded", "ValidateDateInputField", "5/", "05/"},
                      TypingCase{"DayAbove31", "ValidateDateInputField", "32", "3"},
                      TypingCase{"Day00", "ValidateDateInputField", "00", "0"},
                      TypingCase{"Day31", "ValidateDateInputField", "31", "31"},
                      TypingCase{"SlashAfterZero", "ValidateDateInputField", "0/", "0"},
                      TypingCase{"SeparatorComesAnyway", "ValidateDateInputField", "12x", "12/"},
                      TypingCase{"DigitAtSeparatorIsSlash", "ValidateDateInputField", "123", "12/"},
                      TypingCase{"Month13", "ValidateDateInputField", "12/13", "12/1"},
                      TypingCase{"MonthZeroPadded", "ValidateDateInputField", "12/4/", "12/04/"},
                      TypingCase{"LettersRefused", "ValidateDateInputField", "a1", "1"},
                      TypingCase{"LeapDay", "ValidateDateInputField", "30/02/2024", "29/02/2024"},
                      TypingCase{"April31", "ValidateDateInputField", "31/04/2023", "30/04/2023"},
                      TypingCase{"Feb31", "ValidateDateInputField", "31/02/2023", "28/02/2023"},
                      TypingCase{"Kept", "ValidateDateInputField", "05/03/2023", "05/03/2023"},
                      TypingCase{"YearZero", "ValidateDateInputField", "31/02/0000", "31/02/0000"},
                      TypingCase{"NothingPastTheYear", "ValidateDateInputField", "05/03/20231", "05/03/2023"},
                      TypingCase{"Hour24", "ValidateTimeInputField", "24", "2"},
                      TypingCase{"Minute6", "ValidateTimeInputField", "19:6", "19:"},
                      TypingCase{"HourZeroPadded", "ValidateTimeInputField", "7:", "07:"},
                      TypingCase{"ColonComesAnyway", "ValidateTimeInputField", "2335", "23:5"},
                      TypingCase{"Hour3x", "ValidateTimeInputField", "31", "3"},
                      TypingCase{"FullTime", "ValidateTimeInputField", "09:45", "09:45"}),
    [](const auto& info) { return std::string(info.param.name); });

// A slash is added as soon as the second and fourth digits are in. Deleting the four digits of the
// year leaves the slash before it in place.
TEST_F(Masks, AdvancedDateFormatAddsAndRemovesSlashes) {
  InputField* f = Field(R"({"type":"AdvancedInputDateFormat"})");
  TypeEach("12");
  EXPECT_EQ(f->text(), "12/");
  TypeEach("05");
  EXPECT_EQ(f->text(), "12/05/");
  TypeEach("2024");
  EXPECT_EQ(f->text(), "12/05/2024");
  Backspace(4);
  EXPECT_EQ(f->text(), "12/05/");
  Backspace();
  EXPECT_EQ(f->text(), "12/0");  // deleting the "/" takes the digit before it
  EXPECT_EQ(f->caretPosition(), 4);
}

class DigitWheel : public WidgetFixture {
 protected:
  // Must be called before the members below are used. The wheel holds ten items, 0 to 9, so the
  // selected index is the hundreds digit, while the label holds the thousands.
  InputScroll* Make(int min = 0, int max = InputScroll::DEFAULT_MAX) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 10; ++i)
      items.push_back({{"name", std::to_string(i)}, {"components", {{{"type", "Text"}, {"text", std::to_string(i)}}}}});
    Object* o = Build(nlohmann::json{
        {"name", "Price"},
        {"components", {{{"type", "InputScroll"}, {"thousandText", "Thousands"}, {"minValue", min}, {"maxValue", max}}}},
        {"children",
         {{{"name", "Thousands"}, {"components", {{{"type", "Text"}}}}},
          {{"name", "Wheel"},
           {"rect", {{"sizeDelta", {60, 120}}}},
           {"components", {{{"type", "Image"}}, {{"type", "SnapScrollWheel"}}}},
           {"children", {{{"name", "Content"}, {"children", items}}}}}}}});
    scroll = o->GetComponent<InputScroll>();
    wheel = o->Find("Wheel")->GetComponent<SnapScrollWheel>();
    label = o->Find("Thousands")->GetComponent<Text>();
    return scroll;
  }
  InputScroll* scroll = nullptr;
  SnapScrollWheel* wheel = nullptr;
  Text* label = nullptr;
};

TEST_F(DigitWheel, ShowsThousandsAndHundredsOfTheClampedValue) {
  Make();
  scroll->SetValue(12345);
  EXPECT_EQ(scroll->Value(), 12345);
  EXPECT_EQ(label->text(), "R$ 12.");
  // 12345 is split into 12 thousands on the label and 3 hundreds on the wheel. The remaining 45
  // cannot be seen but is still returned by Value.
  EXPECT_EQ(wheel->selectedIndex(), 3);
  // Above the default maximum, so the value is clamped to 999900 and the wheel stands at 9.
  scroll->SetValue(5000000);
  EXPECT_EQ(scroll->Value(), 999900);
  EXPECT_EQ(wheel->selectedIndex(), 9);
  // With this type the label leaves out the "R$ " prefix, as the "0." below shows.
  scroll->type = 1;
  scroll->SetValue(-10);
  EXPECT_EQ(scroll->Value(), 0);
  EXPECT_EQ(label->text(), "0.");
}

TEST_F(DigitWheel, TurningPastNineCarriesIntoTheThousands) {
  Make();
  scroll->SetValue(5900);
  // From 9 to 0 is read as one step forward, so 5900 becomes 6000 and not 5000. The step back from
  // 0 to 9 takes the thousand away again.
  wheel->ScrollTo(0, true);
  EXPECT_EQ(scroll->Value(), 6000);
  EXPECT_EQ(label->text(), "R$ 6.");
  wheel->ScrollTo(9, true);
  EXPECT_EQ(scroll->Value(), 5900);
}

TEST_F(DigitWheel, NeverWrapsBelowZeroOrAboveTheMaximum) {
  Make();
  scroll->SetValue(100);
  wheel->ScrollTo(0, true);
  EXPECT_EQ(scroll->Value(), 0);
  // At the lowest value the wheel stops wrapping, so it cannot be turned from 0 back to 9, which
  // would have to borrow from thousands that are not there.
  EXPECT_FALSE(wheel->wrapAround());
  ui.UpdateLayout();
  Object* w = &wheel->object();
  Drag(Center(w), {Center(w).x, Center(w).y + 200});  // turn back past 0
  // Runs on for 60 frames, so the wheel can settle after the drag before the value is read.
  Frames(60);
  EXPECT_EQ(scroll->Value(), 0);
  EXPECT_EQ(scroll->thousands(), 0);
  scroll->SetValue(999800);
  wheel->ScrollTo(9, true);
  EXPECT_EQ(scroll->Value(), 999900);
  Drag(Center(w), {Center(w).x, Center(w).y - 200});  // turn on past 9
  Frames(60);
  EXPECT_EQ(scroll->Value(), 999900);
}

TEST_F(DigitWheel, PassingTheMaximumJumpsBackToIt) {
  Make(0, 12500);
  scroll->SetValue(12300);
  // Index 7 would make 12700, above the maximum of 12500, so the value is held there and the wheel
  // is moved to 5 to match.
  wheel->ScrollTo(7, true);
  EXPECT_EQ(scroll->Value(), 12500);
  EXPECT_EQ(wheel->selectedIndex(), 5);
}

class SliderLabel : public WidgetFixture {
 protected:
  // The extra text is pasted inside the label component's JSON object, so it must begin with a
  // comma. The frame at the end lets the label take its first value.
  TextBoxSlider* Make(const std::string& extra) {
    Object* o = Build(R"({"name":"S","rect":{"sizeDelta":[300,20]},"components":[{"type":"Image"},
      {"type":"Slider","minValue":0,"maxValue":10,"value":5},{"type":"TextBoxSlider","textObject":"Label")" + extra + R"(}],
      "children":[{"name":"Label","children":[{"name":"Text","components":[{"type":"Text"}]}]}]})");
    slider = o->GetComponent<Slider>();
    text = o->Find("Label/Text")->GetComponent<Text>();
    Frame();
    return o->GetComponent<TextBoxSlider>();
  }
  Slider* slider = nullptr;
  Text* text = nullptr;
};

TEST_F(SliderLabel, FollowsTheValueWithOneDecimal) {
  Make(R"(,"additionalText":" km")");
  EXPECT_EQ(text->text(), "5 km");
  slider->SetValue(2.25f);
  Frame();
  // 2.25 is rounded up to one decimal and written with a comma, while whole values carry no
  // decimal at all.
  EXPECT_EQ(text->text(), "2,3 km");
  // Lowering the maximum to 2 pulls the slider's value of 2.25 down with it, and the label follows
  // without a call to SetValue.
  slider->SetMaxValue(2);
  Frame();
  EXPECT_EQ(text->text(), "2 km");
}

TEST_F(SliderLabel, DerivedValues) {
  TextBoxSlider* t = Make(R"(,"applyMinMaxValue":true,"minValue":10,"maxValue":20)");
  // The range runs backwards over the slider: 20 at its start, 10 at its end. The middle, 5 of 10,
  // gives 15 in either direction, so only the check at 10 shows which way it runs.
  EXPECT_EQ(text->text(), "15");
  slider->SetValue(10);
  Frame();
  EXPECT_EQ(text->text(), "10");  // the slider's maximum shows minValue
  t->applyMinMaxValue = false;
  t->applyOnlyMaxValue = true;
  slider->SetValue(4);
  Frame();
  EXPECT_EQ(text->text(), "0,3");
  slider->SetValue(0);
  Frame();
  EXPECT_EQ(text->text(), "0");
}

TEST_F(SliderLabel, ManualTextWins) {
  TextBoxSlider* t = Make(R"(,"applyManualText":true)");
  t->SetManualText("custom");
  slider->SetValue(7);
  Frame();
  EXPECT_EQ(text->text(), "custom");
}

class KeyboardLift : public WidgetFixture {
 protected:
  void SetUp() override {
    // Low lies 40 above the bottom edge and is 48 high, where the keyboard covers it; High lies 40
    // below the top, out of its reach.
    screen = Build(R"({"name":"Screen","rect":{"stretch":true},
      "components":[{"type":"CanvasScreenAutoFix"},{"type":"KeyboardFixCanvas"}],"children":[
      {"name":"Low","rect":{"anchorMin":[0.5,0],"anchorMax":[0.5,0],"pivot":[0.5,0],"anchoredPosition":[0,40],"sizeDelta":[300,48]},
       "components":[{"type":"Image"},{"type":"InputField"}]},
      {"name":"High","rect":{"anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1],"anchoredPosition":[0,-40],"sizeDelta":[300,48]},
       "components":[{"type":"Image"},{"type":"InputField"}]}]})");
    Frame();
  }
  Object* screen = nullptr;
};

TEST_F(KeyboardLift, LiftsTheScreenOverTheKeyboardAndPutsItBack) {
  // A copy and not a reference, so it still holds the starting position when compared at the end.
  RectTransform before = screen->rect();
  Tap(screen->Find("Low"));
  // keyboard 320 px of 800: (0.4 - ((88/800 - 0.025) - 48/800)) * 800 = 300
  EXPECT_NEAR(screen->rect().anchoredPosition.y, 300, 0.01);
  ui.UpdateLayout();
  // Screen y is measured from the top, so the field's upper edge starts at 800 - 88 = 712 and
  // rises to 412.
  EXPECT_NEAR(screen->Find("Low")->rect().screenRect.y, 800 - 88 - 300, 0.01);
  // A tap outside both fields ends the input, and the screen must then return to its exact
  // position and size.
  Tap(Vec2{5, 5});
  EXPECT_EQ(screen->rect().anchoredPosition, before.anchoredPosition);
  EXPECT_EQ(screen->rect().sizeDelta, before.sizeDelta);
}

TEST_F(KeyboardLift, FieldAboveTheKeyboardKeepsTheScreen) {
  Tap(screen->Find("High"));
  // Confirms that the keyboard really is open, so the unmoved screen is due to the field's place
  // and not to a missing keyboard. Its height is recorded even though nothing was lifted.
  EXPECT_EQ(ui.keyboard().height(), 320);
  EXPECT_EQ(screen->rect().anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(screen->GetComponent<KeyboardFixCanvas>()->lastKeyboardHeight(), 320);
}

}  // namespace
}  // namespace varko::testing
