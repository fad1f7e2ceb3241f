/*
 * Types into a text field through the input module's keyboard and checks what the field stores,
 * reports and shows. A tap on the field gives it focus; typed pieces then wait in the keyboard
 * until the next frame hands them over, so the tests type, run a frame and only then read the
 * text. Callbacks collect every value change and every finished entry in two lists that the tests
 * compare.
 */
#include "engine/ui/input_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

class InputFieldTest : public UiFixture {
 protected:
  void SetUp() override {
    // The image gives the taps a target: the box covers y 1150 to 1250, around the point (540,
    // 1200) the tests use.
    Image* box = image("email", nullptr, at({540, 1200}, {800, 100}));
    field = box->gameObject().addComponent<InputField>();
    GameObject* text = make("Text", &box->transform(), RectDef::stretch());
    field->setTextComponent(text->addComponent<Label>());
    GameObject* hint = make("Placeholder", &box->transform(), RectDef::stretch());
    auto* hintLabel = hint->addComponent<Label>();
    hintLabel->setText("Enter your e-mail");
    field->setPlaceholder(hintLabel);
    field->onValueChanged().add([this](const std::string& t) { values.push_back(t); });
    field->onEndEdit().add([this](const std::string& t) { ended.push_back(t); });
    frame();
  }
  // The engine outlives these members: its shutdown ends the entry and must not reach them.
  void TearDown() override {
    field->onValueChanged().clear();
    field->onEndEdit().clear();
  }
  TextInput& keyboard() { return module->textInput(); }
  InputField* field = nullptr;
  std::vector<std::string> values, ended;
};

TEST_F(InputFieldTest, TypingReachesTheFieldOnlyWhileItIsSelected) {
  // Typed with nothing selected, this is dropped and not held back: it must not turn up once the
  // field has focus.
  keyboard().type("lost");
  frame();
  EXPECT_EQ(field->text(), "");
  tap({540, 1200});
  EXPECT_TRUE(field->isFocused());
  keyboard().type("me@");
  keyboard().type("example.com");
  frame();
  EXPECT_EQ(field->text(), "me@example.com");
  // Each typed piece reports its own change, even when both arrive in one frame.
  EXPECT_EQ(values, (std::vector<std::string>{"me@", "me@example.com"}));
  tap({540, 400});  // elsewhere: the entry ends
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"me@example.com"}));
  keyboard().type("x");
  frame();
  EXPECT_EQ(field->text(), "me@example.com");
}

TEST_F(InputFieldTest, TypingStopsAtTheCharacterLimitCountingWholeCharacters) {
  field->setCharacterLimit(4);
  tap({540, 1200});
  keyboard().type("a\xc3\xb1");  // "añ": two characters, three bytes
  // The literal is split because a hex escape takes in all hex digits after it, and b, c and d are
  // such digits. With a, ñ and € in place only b still fits, so the piece is cut in the middle.
  keyboard().type("\xe2\x82\xac" "bcd");
  frame();
  EXPECT_EQ(field->text(), "a\xc3\xb1\xe2\x82\xac" "b");
  keyboard().type("z");
  frame();
  EXPECT_EQ(field->text(), "a\xc3\xb1\xe2\x82\xac" "b");
  field->setText("longer than four");
  EXPECT_EQ(field->text(), "longer than four") << "code sets what it sets";
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndEnterEndsTheEntry) {
  tap({540, 1200});
  keyboard().type("añ€");
  keyboard().backspace();
  frame();
  EXPECT_EQ(field->text(), "añ");
  keyboard().backspace();
  // Two characters are left for three backspaces; the last one finds the text empty and must do
  // nothing.
  keyboard().backspace();
  keyboard().backspace();
  frame();
  EXPECT_EQ(field->text(), "");
  keyboard().type("ok\t\x01");
  keyboard().submit();
  frame();
  EXPECT_EQ(field->text(), "ok") << "control characters are not typed";
  EXPECT_EQ(ended, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, TheLabelShowsTheTextAsTypedWithACaretAndThePlaceholderWhenEmpty) {
  Label* text = field->textComponent();
  GameObject& hint = field->placeholder()->gameObject();
  EXPECT_TRUE(hint.activeSelf());
  tap({540, 1200});
  keyboard().type("<color=#FF0000>x</color>");
  frame();
  EXPECT_FALSE(hint.activeSelf());
  // With markup on, the typed tags would vanish into a colour. The caret is added to the label's
  // text only and is no part of the field's value.
  EXPECT_FALSE(text->richText());
  EXPECT_EQ(text->text(), "<color=#FF0000>x</color>|");
  for (int i = 0; i < 30; ++i) frame();  // half a second later the caret hides
  EXPECT_EQ(text->text(), "<color=#FF0000>x</color>");
  field->setText("");
  EXPECT_TRUE(hint.activeSelf());
}

TEST_F(InputFieldTest, AFieldThatIsNotInteractableTakesNoFocus) {
  field->setInteractable(false);
  tap({540, 1200});
  keyboard().type("x");
  frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "");
  // Selection and focus are separate: the press selects the object, yet typing does not reach it.
  EXPECT_EQ(events->currentSelectedGameObject(), &field->gameObject()) << "still a press on the UI";
}

}  // namespace
}  // namespace eng::ui::test
