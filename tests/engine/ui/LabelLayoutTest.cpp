// Labels in layouts: a content size fitter follows the text, at once when rebuilt immediately (a message
// that must fit before it shows) and by the next frame otherwise.
#include "UiRenderFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using testing_support::UiRenderTest;

namespace {

class LabelLayout : public UiRenderTest {};

TEST_F(LabelLayout, AFittedMessageTakesTheSizeOfItsText) {
    auto* stack = Box("Stack", {0, 0}, {800, 1200});
    auto* column = stack->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    column->spacing = 10;
    auto* message = GameObject::Create("Message", stack);
    auto* bubble = message->AddComponent<VerticalLayoutGroup>();
    bubble->padding = {20, 20, 10, 10};
    message->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* label = GameObject::Create("Label", message)->AddComponent<Text>();
    label->fontSize = 40;
    label->text = "One line";
    Frame();
    float oneLine = message->transform().rect().height;
    EXPECT_NEAR(oneLine, label->preferredHeight() + 20, 0.5f);
    EXPECT_GT(label->preferredHeight(), 30);

    // A long text wraps to the bubble's inner width; the immediate rebuild sizes the bubble before any frame.
    label->text = "A much longer message that cannot fit on one line of the bubble and wraps onto several";
    LayoutRebuilder::ForceRebuildLayoutImmediate(message->transform());
    float wrapped = message->transform().rect().height;
    EXPECT_GT(wrapped, 2 * oneLine);
    EXPECT_NEAR(label->transform()->rect().width, 760, 0.5f) << "the label fills the bubble's inner width";

    // Without the immediate rebuild the next frame's layout catches the change.
    label->text = "Short again";
    Frame();
    EXPECT_NEAR(message->transform().rect().height, oneLine, 0.5f);
}

} // namespace
