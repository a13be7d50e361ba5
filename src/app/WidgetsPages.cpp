/*
 * Builds two demonstration pages, one of controls and one of lists and layouts, together with a
 * page indicator and the event system. AddPagedColumn comes first: it makes the clipped scroll
 * view and returns the content object, which AddInteractivePages takes as `pages`. Each page is a
 * stack of cards at fixed heights, filled by one function per card. Event handlers keep the
 * objects they change in a Ref and test it before use, and the counters are shared pointers so
 * that they outlast the function that built the card.
 */
#include "app/WidgetsPages.h"

#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>
#include <utility>

namespace pairpath {

namespace {

using engine::BuiltinSprites;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

// A label filling its parent.
Text* FillLabel(GameObject* parent, std::string content, float size, TextAnchor alignment, Color color) {
    return AddLabel(Stretched(parent, "Label"), std::move(content), size, alignment, color);
}

GameObject* Page(GameObject* pages, const char* name, const char* title) {
    auto* page = GameObject::Create(name, pages);
    // The same size as the view made by AddPagedColumn, so one page fills it.
    page->transform().sizeDelta = {1080, 1920};
    // The title ends at x = 740, just where the page indicator begins, so the two don't overlap.
    AddLabel(Place(page, "Title", {40, 40}, {700, 90}), title, 64, TextAnchor::MiddleLeft, Palette::Ink);
    return page;
}

engine::Button* MakeButton(GameObject* parent, const std::string& name, Vector2 topLeft, Vector2 size,
                           Color color, const std::string& caption) {
    auto* o = Place(parent, name, topLeft, size);
    AddPanel(o, color);
    // The bold style is markup inside the text, so code that rewrites a caption has to repeat it,
    // as the Count button does.
    FillLabel(o, "<b>" + caption + "</b>", 36, TextAnchor::MiddleCenter, Palette::Dark);
    return o->AddComponent<engine::Button>();
}

// A check box (or a radio button with `round`) with its caption; the row is the toggle.
engine::Toggle* MakeToggle(GameObject* parent, const std::string& caption, bool round) {
    auto* row = GameObject::Create(caption, parent);
    // Three toggles of 280 with two gaps of 20 take 880 of the 920 units in a row.
    row->AddComponent<engine::LayoutElement>()->SetPreferredWidth(280);
    AddImage(row, Color::Clear()); // the whole row takes the tap
    auto* box = Place(row, "Box", {0, 10}, {70, 70});
    auto* boxImage = round ? AddImage(box, Palette::PanelLight, BuiltinSprites::Circle())
                           : AddPanel(box, Palette::PanelLight);
    // 12 + 46 + 12 = 70, so the mark sits in the middle of the box.
    auto* mark = Place(box, "Mark", {12, 12}, {46, 46});
    auto* markImage = round ? AddImage(mark, Palette::Gold, BuiltinSprites::Circle())
                            : AddImage(mark, Palette::Teal, BuiltinSprites::CheckMark());
    markImage->raycastTarget = false;
    // The caption starts 20 past the box and ends at 280, the preferred width of the whole toggle.
    AddLabel(Place(row, "Caption", {90, 10}, {190, 70}), caption, 36, TextAnchor::MiddleLeft, Palette::Ink);
    auto* toggle = row->AddComponent<engine::Toggle>();
    toggle->targetGraphic = boxImage;
    toggle->graphic = markImage;
    return toggle;
}

GameObject* Row(GameObject* parent, const char* name, Vector2 topLeft, Vector2 size, float spacing) {
    auto* row = Place(parent, name, topLeft, size);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = spacing;
    // Without forced expansion the children keep their preferred widths and line up from the left
    // instead of spreading over the row.
    layout->childForceExpandWidth = false;
    layout->childControlWidth = true;
    layout->childAlignment = TextAnchor::MiddleLeft;
    return row;
}

// ---- page 2: controls ---------------------------------------------------------------------------------

void ButtonsCard(GameObject* page) {
    auto* card = AddCard(page, "Buttons", 150, 300);
    Ref<Text> status = AddLabel(Place(card, "Status", {40, 220}, {920, 50}), "Tap a button", 32,
                                TextAnchor::MiddleLeft, Palette::Muted);
    // Three buttons of 280 with gaps of 40 start at 40, 360 and 680. The last ends at 960, in line
    // with the status label.
    auto* play = MakeButton(card, "Play", {40, 90}, {280, 110}, Palette::Gold, "Play");
    play->onClick.Add(play, [status] {
        if (status) {
            status->text = "Play pressed";
        }
    });
    auto* count = MakeButton(card, "Count", {360, 90}, {280, 110}, Palette::Teal, "Count 0");
    // The caption is the one text under the button, so the search finds it.
    Ref<Text> countLabel = count->GetComponentInChildren<Text>();
    auto clicks = std::make_shared<int>(0);
    count->onClick.Add(count, [countLabel, status, clicks] {
        // Counted before the labels are tested, so both show the same new number: the first click
        // gives 1 in each.
        ++*clicks;
        if (countLabel) {
            countLabel->text = "<b>Count " + std::to_string(*clicks) + "</b>";
        }
        if (status) {
            status->text = "Counted " + std::to_string(*clicks);
        }
    });
    auto* locked = MakeButton(card, "Locked", {680, 90}, {280, 110}, Palette::Pink, "Locked");
    // A tap on this button should leave the status line as it was; the handler is there so that a
    // click getting through would be seen.
    locked->SetInteractable(false);
    locked->onClick.Add(locked, [status] {
        if (status) {
            status->text = "The locked button never says this";
        }
    });
}

void TogglesCard(GameObject* page) {
    auto* card = AddCard(page, "Toggles and a toggle group", 480, 330);
    Ref<Text> status = AddLabel(Place(card, "Status", {40, 265}, {920, 50}), "Sound on", 32,
                                TextAnchor::MiddleLeft, Palette::Muted);
    auto* switches = Row(card, "Switches", {40, 85}, {920, 90}, 20);
    for (const char* name : {"Sound", "Music", "Timer"}) {
        auto* toggle = MakeToggle(switches, name, false);
        // Set without an event and before the listener is added, so the status line keeps its
        // first text, which already matches this state.
        toggle->SetIsOnWithoutNotify(std::string(name) == "Sound");
        std::string label = name;
        toggle->onValueChanged.Add(toggle, [status, label](bool on) {
            if (status) {
                status->text = label + (on ? " on" : " off");
            }
        });
    }
    auto* radios = Row(card, "Difficulty", {40, 175}, {920, 90}, 20);
    auto* group = radios->AddComponent<engine::ToggleGroup>();
    for (const char* name : {"Easy", "Normal", "Hard"}) {
        auto* toggle = MakeToggle(radios, name, true);
        toggle->SetGroup(group);
        std::string label = name;
        toggle->onValueChanged.Add(toggle, [status, label](bool on) {
            // Choosing one radio button switches another off, and that change is reported too.
            // Only the one switched on may write, so the status names the new choice whichever
            // report comes first.
            if (on && status) {
                status->text = "Difficulty " + label;
            }
        });
    }
}

// A board-like grid: 10 columns by 8 rows made row by row, laid out by a fixed row count from the top
// left, so cell (x, y) shows at column x, row y. Tapping an inner cell marks it.
void GridCard(GameObject* page) {
    auto* card = AddCard(page, "Grid layout: 10 x 8, fixed 8 rows", 840, 720);
    auto* gridObject = Place(card, "Grid", {40, 90}, {920, 610});
    auto* grid = gridObject->AddComponent<engine::GridLayoutGroup>();
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 8;
    // Across, 10 cells and 9 gaps take 10 * 70 + 9 * 8 = 772 of 920 units. Down, 8 cells and 7
    // gaps take 8 * 70 + 7 * 6 = 602 of 610, so taller cells would not fit.
    grid->cellSize = {70, 70};
    grid->spacing = {8, 6};
    grid->childAlignment = TextAnchor::MiddleCenter;
    constexpr int kWidth = 10, kHeight = 8;
    // The layout places children in the order they are made, so x has to run in the inner loop for
    // names, margin and shades to match what is seen. With 8 rows fixed, the 80 children give the
    // 10 columns.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            auto* cell = GameObject::Create(std::to_string(x) + "," + std::to_string(y), gridObject);
            // The outer ring has no buttons: of the 80 cells, 8 * 6 = 48 are inner ones and 32 are
            // margin.
            bool margin = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
            // x from 0 to 9 gives 0 to 1. Both ends fall in the margin, so the inner columns run
            // from 1/9 to 8/9 of the way from Teal to Gold.
            float shade = static_cast<float>(x) / (kWidth - 1);
            Color color = margin ? Palette::PanelLight : Color::Lerp(Palette::Teal, Palette::Gold, shade);
            auto* image = AddPanel(cell, color, 2.5f);
            if (margin) {
                continue;
            }
            auto* button = cell->AddComponent<engine::Button>();
            Ref<Image> target = image;
            button->onClick.Add(button, [target, color] {
                if (target) {
                    // The colour itself is the mark's state: a second tap finds Pink and restores
                    // the captured colour. This works because no blend of Teal and Gold equals
                    // Pink.
                    target->color = target->color == Palette::Pink ? color : Palette::Pink;
                }
            });
        }
    }
}

void KeysCard(GameObject* page) {
    auto* card = AddCard(page, "Keys", 1590, 250);
    AddLabel(Place(card, "Help", {40, 85}, {920, 90}),
             "Arrows move the focus, Enter presses the focused control, Escape is the back button.", 30,
             TextAnchor::UpperLeft, Palette::Muted);
    Ref<Text> backs = AddLabel(Place(card, "Backs", {40, 180}, {920, 50}), "Back pressed 0 times", 32,
                               TextAnchor::MiddleLeft, Palette::Ink);
    auto count = std::make_shared<int>(0);
    // The event is reached through Input rather than owned by this card, so it may outlive the
    // label; hence the test in the handler. The handler doesn't ask which page is showing.
    engine::Input::BackPressed().Add(backs.Get(), [backs, count] {
        if (backs) {
            backs->text = "Back pressed " + std::to_string(++*count) + " times";
        }
    });
}

// ---- page 3: lists and layout --------------------------------------------------------------------------

void ListCard(GameObject* page) {
    auto* card = AddCard(page, "Scroll view", 150, 900);
    Ref<Text> status = AddLabel(Place(card, "Status", {40, 835}, {920, 50}), "Drag or wheel the list", 32,
                                TextAnchor::MiddleLeft, Palette::Muted);
    auto* view = Place(card, "View", {40, 90}, {920, 730});
    AddPanel(view, Palette::Dark);
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // The list moves only up and down, while the pager around it moves only sideways.
    scroll->horizontal = false;

    auto* items = GameObject::Create("Items", view);
    auto& itemsRect = items->transform();
    // The content hangs from the view's top edge over its full width, and with the pivot at the
    // top it grows downwards, so the list opens at row 1.
    itemsRect.anchorMin = {0, 1};
    itemsRect.anchorMax = {1, 1};
    itemsRect.pivot = {0.5f, 1};
    itemsRect.sizeDelta = {0, 0};
    itemsRect.SetAnchoredPosition({0, 0});
    auto* column = items->AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {16, 16, 16, 16};
    column->spacing = 12;
    column->childForceExpandHeight = false;
    // The layout group works out the height its rows need, and the fitter gives the content that
    // height. Without the fitter it would stay at 0 and leave the scroll view nothing to scroll.
    items->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &itemsRect;

    // The rows make the content 40 * 96 + 39 * 12 + 32 = 4340 units high, against 730 in the view.
    for (int i = 1; i <= 40; ++i) {
        auto* row = GameObject::Create("Row " + std::to_string(i), items);
        row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(96);
        AddPanel(row, i % 2 ? Palette::Panel : Palette::PanelLight, 2);
        AddLabel(Place(row, "Name", {30, 0}, {500, 96}), "Row " + std::to_string(i), 36,
                 TextAnchor::MiddleLeft, Palette::Ink);
        // 13 + 70 + 13 = 96, so the button sits in the middle of the row's height.
        auto* pick = MakeButton(row, "Pick", {680, 13}, {180, 70}, Palette::Teal, "Pick");
        // The row number is captured by value, so each button keeps its own.
        pick->onClick.Add(pick, [status, i] {
            if (status) {
                status->text = "Picked row " + std::to_string(i);
            }
        });
    }
}

void LayoutCard(GameObject* page) {
    auto* card = AddCard(page, "Horizontal layout and a fitted label", 1080, 340);
    auto* chips = Place(card, "Chips", {40, 90}, {920, 110});
    auto* row = chips->AddComponent<engine::HorizontalLayoutGroup>();
    row->padding = {10, 10, 10, 10};
    row->spacing = 14;
    row->childForceExpandWidth = false;
    row->childAlignment = TextAnchor::MiddleCenter;
    AddPanel(chips, Palette::Dark, 1, false);
    // The fixed chips take 120 + 150 + 180 = 450. With three gaps of 14 and 20 of padding that
    // makes 512, which leaves 408 of the 920 units for the flexible one.
    const std::pair<const char*, float> names[] = {
        {"one", 120}, {"two", 150}, {"three", 180}, {"flexible", 0}};
    for (const auto& [name, width] : names) {
        auto* chip = GameObject::Create(name, chips);
        auto* element = chip->AddComponent<engine::LayoutElement>();
        element->SetPreferredWidth(width);
        // A width of 0 isn't a size but marks the chip that takes the space left over.
        if (width == 0) {
            element->SetFlexibleWidth(1);
        }
        AddPanel(chip, width == 0 ? Palette::Pink : Palette::Gold, 1, false);
        FillLabel(chip, name, 30, TextAnchor::MiddleCenter, Palette::Dark);
    }

    // This size is only a starting value: the fitter replaces it with the text's preferred size
    // plus the padding, 48 across and 32 down.
    auto* bubble = Place(card, "Bubble", {40, 230}, {600, 10});
    auto* bubbleLayout = bubble->AddComponent<engine::HorizontalLayoutGroup>();
    bubbleLayout->padding = {24, 24, 16, 16};
    auto* fitter = bubble->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    AddPanel(bubble, Palette::Teal, 1, false);
    // The text needs an object of its own because a layout group measures its children, not the
    // graphics beside it on the same object.
    auto* text = GameObject::Create("Text", bubble);
    AddLabel(text, "This bubble fits its text", 34, TextAnchor::MiddleCenter, Palette::Dark);
}

void PagingCard(GameObject* page) {
    auto* card = AddCard(page, "Paged view", 1450, 230);
    AddLabel(Place(card, "Help", {40, 85}, {920, 150}),
             "The whole screen is a paged scroll-snap view: swipe sideways (also over the list) or use the "
             "arrows at the top.",
             30, TextAnchor::UpperLeft, Palette::Muted);
}

// ---- the indicator -------------------------------------------------------------------------------------

void Indicator(GameObject* canvas, engine::HorizontalScrollSnap* snap) {
    // Over the column's top-right corner, on top of every page.
    auto* bar = GameObject::Create("PageIndicator", canvas);
    auto& rt = bar->transform();
    rt.sizeDelta = {300, 90};
    // Measured from the canvas centre to the bar's centre, with 150 and 45 as half the bar's size.
    // The result, (350, 875), puts the bar's top-right corner 40 units inside the corner of the
    // 1080 × 1920 page.
    rt.SetAnchoredPosition({1080 * 0.5f - 40 - 150, 1920 * 0.5f - 40 - 45});
    auto* previous = MakeButton(bar, "Previous", {0, 0}, {90, 90}, Palette::PanelLight, "<");
    // This text is fixed until the first page change, when the total is read from the view.
    Ref<Text> label = AddLabel(Place(bar, "PageNumber", {90, 0}, {120, 90}), "1/3", 40,
                               TextAnchor::MiddleCenter, Palette::Ink);
    auto* next = MakeButton(bar, "Next", {210, 0}, {90, 90}, Palette::PanelLight, ">");
    Ref<engine::HorizontalScrollSnap> view = snap;
    previous->onClick.Add(previous, [view] {
        if (view) {
            view->PreviousScreen();
        }
    });
    next->onClick.Add(next, [view] {
        if (view) {
            view->NextScreen();
        }
    });
    snap->OnSelectionPageChangedEvent.Add(label.Get(), [label, view](int page) {
        if (label && view) {
            // Pages count from 0 in the event, so the last of three arrives as 2 and shows as 3/3.
            label->text = std::to_string(page + 1) + "/" + std::to_string(view->ScreenCount());
        }
    });
}

} // namespace

GameObject* AddCard(GameObject* page, const std::string& title, float top, float height) {
    // 40 + 1000 leaves the same 40 units free on the right of a 1080 page. The title also serves
    // as the object's name.
    auto* card = Place(page, title, {40, top}, {1000, height});
    // The card takes no pointer rays, so a swipe that starts between its controls reaches the
    // pager's clear image behind it.
    AddPanel(card, Palette::Panel, 1, false);
    AddLabel(Place(card, "Title", {30, 18}, {940, 50}), title, 36, TextAnchor::UpperLeft, Palette::Gold)
        ->fontStyle = Text::FontStyle::Bold;
    return card;
}

GameObject* AddPagedColumn(GameObject* canvas) {
    auto* view = GameObject::Create("Pages", canvas);
    view->transform().sizeDelta = {1080, 1920};
    // Clear but hit: a swipe anywhere on the page reaches the pager.
    AddImage(view, Color::Clear());
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    auto* content = GameObject::Create("Content", view);
    scroll->content = &content->transform();
    // Added last, so the scroll view on the same object already has its content when the snapping
    // starts.
    view->AddComponent<engine::HorizontalScrollSnap>();
    return content;
}

void AddInteractivePages(GameObject* canvas, GameObject* pages) {
    auto* controls = Page(pages, "Controls", "Controls");
    // Cards don't push each other down: each function has its own top and height, with 30 units
    // between cards. This one covers 150 to 450 and the next starts at 480, so a taller card means
    // moving those below it.
    ButtonsCard(controls);
    TogglesCard(controls);
    GridCard(controls);
    KeysCard(controls);

    auto* lists = Page(pages, "Lists", "Lists and layout");
    ListCard(lists);
    LayoutCard(lists);
    PagingCard(lists);

    // Each page clips its own content (the first page's sparks stay on it).
    for (const auto& page : pages->children()) {
        // The loop goes over all children, so pages the caller added earlier are clipped as well.
        page->AddComponent<engine::RectMask2D>();
    }
    // The snap component is on the parent of `pages`, so `pages` has to be the object that
    // AddPagedColumn returned.
    Indicator(canvas, pages->parent()->GetComponent<engine::HorizontalScrollSnap>());
    // Each call makes another event system, so one call is enough for a scene.
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

} // namespace pairpath
