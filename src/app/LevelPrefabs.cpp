/*
 * Builds the level selection from three nested prefabs: the screen holds the page prefab, the page
 * holds the button prefab, and each hands the inner one to the behaviour that fills it with
 * content. The wiring is needed only by the button, so it is captured there and travels inside the
 * outer prefabs. What a button displays comes from behaviours that share one
 * CategoryDisplayElement. Positions grow to the right and downwards, and objects created later lie
 * over earlier siblings.
 */
#include "app/LevelPrefabs.h"

#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "levels/CategoryDisplayElement.h"
#include "levels/CategoryDisplayPage.h"
#include "levels/DisplayActiveScrollPage.h"
#include "levels/DisplayLockStateBehaviour.h"
#include "levels/DisplayPublicNameBehaviour.h"
#include "levels/DisplayStarsProgressBehaviour.h"
#include "levels/LevelSelectionBehaviour.h"
#include "levels/SelectLevelBehaviour.h"

namespace pairpath {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

const Color kFace = Color::FromRgb(0xFFF7E8);
const Color kFaceShadow = Color::FromRgb(0x141826);
const Color kNumber = Color::FromRgb(0x2B3245);
const Color kStarSlot = Color::FromRgb(0xE3DCCB);
const Color kLockedPanel = Color::FromRgb(0x353D55);
const Color kLockMetal = Color::FromRgb(0x8C95B0);

// The level screen's labels: bold, centred, on one line however wide their rectangle.
Text* AddBoldLabel(GameObject* o, std::string content, float size, Color color) {
    auto* label = AddLabel(o, std::move(content), size, TextAnchor::MiddleCenter, color);
    label->fontStyle = Text::FontStyle::Bold;
    label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    return label;
}

// A padlock: the shackle (the top of a ring, its lower half hidden by the body) and the body with its
// keyhole.
void AddPadlock(GameObject* parent, Vector2 centre) {
    // The ring spans 62 above to 2 below the centre and the body starts 18 above it, so the body
    // covers the lowest 20 of the ring. That works only because the body is created second.
    auto* shackle = Centre(parent, "Shackle", {centre.x, centre.y - 30}, {64, 64});
    AddImage(shackle, kLockMetal, engine::BuiltinSprites::Ring(), false);
    auto* body = Centre(parent, "Body", {centre.x, centre.y + 18}, {92, 72});
    AddPanel(body, kLockMetal, 2.5f, false);
    // Positions inside the 92 × 72 body, so 46 is its middle. The circle spans 20 to 40 and the
    // slot 34 to 54; they overlap into one shape, coloured like the panel behind so that it looks
    // cut out.
    AddImage(Centre(body, "Keyhole", {46, 30}, {20, 20}), kLockedPanel, engine::BuiltinSprites::Circle(),
             false);
    AddImage(Centre(body, "Slot", {46, 44}, {8, 20}), kLockedPanel, {}, false);
}

} // namespace

engine::Prefab LevelPrefabs::LevelButton(const LevelScreenWiring& wiring) {
    return {"LevelButton", [wiring](GameObject& root) {
                root.transform().sizeDelta = {ButtonWidth, ButtonHeight};
                auto* element = root.AddComponent<CategoryDisplayElement>();

                // A child of the root rather than of the face, so it remains under both the open
                // and the locked look. It ends 4 below the button's rectangle and the face 8 above
                // that edge, which leaves a strip of 12 visible.
                auto* shadow = Place(&root, "Shadow", {4, 10}, {ButtonWidth - 8, ButtonHeight - 6});
                AddPanel(shadow, kFaceShadow.WithAlpha(0.55f), 1.6f, false);

                // The face carries the button; it shows while the level is open.
                auto* face = Place(&root, "Face", {0, 0}, {ButtonWidth, ButtonHeight - 8});
                auto* faceImage = AddPanel(face, kFace, 1.6f, true);
                auto* button = face->AddComponent<engine::Button>();
                button->targetGraphic = faceImage;
                auto* select = face->AddComponent<SelectLevelBehaviour>();
                // The same element is given to each behaviour on this button, so that selecting,
                // name, stars and lock all refer to one level.
                select->RequireDecoration = element;
                select->Configure(wiring.SelectedLevel);
                // An empty function is not added, because calling an empty std::function throws.
                if (wiring.LevelSelected) {
                    select->Selected.Add(wiring.LevelSelected);
                }
                button->onClick.Add(select, &SelectLevelBehaviour::Select);

                auto* number = Place(face, "Number", {0, 14}, {ButtonWidth, 140});
                auto* name = number->AddComponent<DisplayPublicNameBehaviour>();
                name->RequireDecoration = element;
                // Starts empty; the text is left to the name behaviour, which receives the label
                // here.
                name->Text = AddBoldLabel(number, "", 84, kNumber);

                // Three star slots with the earned stars over them; the middle one sits a little higher.
                auto* stars = face->AddComponent<DisplayStarsProgressBehaviour>();
                stars->RequireDecoration = element;
                for (int i = 0; i < 3; ++i) {
                    // Offsets of -58, 0 and 58 from the middle leave a gap of 6 between slots 52
                    // wide.
                    float x = ButtonWidth / 2 + static_cast<float>(i - 1) * 58;
                    float y = i == 1 ? 170 : 180;
                    auto* slot = Centre(face, "StarSlot", {x, y}, {52, 52});
                    AddImage(slot, kStarSlot, engine::BuiltinSprites::Star(), false);
                    auto* star = Stretched(slot, "Star");
                    AddImage(star, Palette::Gold, engine::BuiltinSprites::Star(), false);
                    // Added from left to right, so the index in the list matches the star's place
                    // on the button.
                    stars->StarsObjects.emplace_back(star);
                }

                // The lock panel takes the face's place while the level is locked.
                auto* locked = Place(&root, "Locked", {0, 0}, {ButtonWidth, ButtonHeight - 8});
                AddPanel(locked, kLockedPanel, 1.6f, true);
                AddPadlock(locked, {ButtonWidth / 2, ButtonHeight / 2 - 8});

                // Sits on the root, because the face and the lock panel are the two objects being
                // switched; on either of them it could be turned off together with its own object.
                auto* lock = root.AddComponent<DisplayLockStateBehaviour>();
                lock->RequireDecoration = element;
                lock->Locked = locked;
                lock->Unlocked = face;
            }};
}

engine::Prefab LevelPrefabs::LevelPage(const LevelScreenWiring& wiring) {
    // Made once and copied into the lambda, so the page prefab stays usable after the wiring
    // reference is gone.
    auto button = LevelButton(wiring);
    return {"LevelPage", [button](GameObject& root) {
                // Exactly the room for five rows: Columns buttons with gaps of 40 across, 5
                // buttons with 4 gaps of 36 down. The grid spacing below repeats 40 and 36, so
                // change them together.
                auto* levels =
                    PlaceTopCentre(&root, "Levels", 16,
                                   {Columns * ButtonWidth + (Columns - 1) * 40, 5 * ButtonHeight + 4 * 36});
                auto* grid = levels->AddComponent<engine::GridLayoutGroup>();
                grid->cellSize = {ButtonWidth, ButtonHeight};
                grid->spacing = {40, 36};
                grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
                grid->constraintCount = Columns;
                grid->childAlignment = TextAnchor::UpperCenter;
                root.AddComponent<CategoryDisplayPage>()->Configure({button, levels});
            }};
}

engine::Prefab LevelPrefabs::LevelSelection(const LevelScreenWiring& wiring) {
    auto page = LevelPage(wiring);
    return {"LevelSelection", [page](GameObject& root) {
                root.transform().Stretch();
                // Created first, so that it lies behind everything else on the screen.
                AddImage(Stretched(&root, "Background"), Palette::Background);
                AddBoldLabel(Place(&root, "Title", {0, 70}, {1080, 130}), "Levels", 96, Palette::Gold);

                // The paged view: a clipped viewport whose content holds the pages side by side.
                auto* view = Place(&root, "Pages", {0, 250}, {1080, 1400});
                view->AddComponent<engine::RectMask2D>();
                AddImage(view, Color::Clear()); // catches drags between the buttons
                auto* content = GameObject::Create("Content", view);
                auto* scroll = view->AddComponent<engine::ScrollRect>();
                scroll->content = &content->transform();
                // Pages lie side by side, so only the horizontal axis may scroll.
                scroll->vertical = false;
                auto* snap = view->AddComponent<engine::HorizontalScrollSnap>();

                auto* selection = root.AddComponent<LevelSelectionBehaviour>();
                selection->Configure({page, content, 20});

                // The page indicator between the arrows.
                auto* bar = Place(&root, "PageBar", {0, 1680}, {1080, 140});
                auto* label = AddBoldLabel(Centre(bar, "Page", {540, 70}, {400, 120}), "", 60, Palette::Ink);
                // Filled in two steps: label, snap and selection here, the two arrows' canvas
                // groups in the loop. It is therefore handed over only after the loop.
                DisplayActiveScrollPage::Setup indicator{label, snap, selection};
                struct Arrow {
                    const char* Name;
                    const char* Glyph;
                    float X;
                    int Step;
                };
                // The arrows differ only in the data of this table; 200 and 880 both lie 340 from
                // the page's middle at 540.
                for (auto arrow : {Arrow{"Previous", "<", 200, -1}, Arrow{"Next", ">", 880, 1}}) {
                    auto* o = Centre(bar, arrow.Name, {arrow.X, 70}, {128, 128});
                    auto* disc = AddImage(o, Palette::PanelLight, engine::BuiltinSprites::Circle());
                    auto* press = o->AddComponent<engine::Button>();
                    press->targetGraphic = disc;
                    AddBoldLabel(Stretched(o, "Glyph"), arrow.Glyph, 64, Palette::Gold);
                    // A checked reference instead of the raw pointer, since the click comes long
                    // after this function has returned.
                    engine::Ref<engine::HorizontalScrollSnap> target = snap;
                    int step = arrow.Step;
                    press->onClick.Add(press, [target, step] {
                        if (auto* v = target.Get()) {
                            // Counted from the page shown at the moment of the click: on page 2
                            // the right arrow asks for 3, the left one for 1.
                            v->GoToScreen(v->CurrentPage() + step);
                        }
                    });
                    (step < 0 ? indicator.Previous : indicator.Next) = o->AddComponent<engine::CanvasGroup>();
                }
                // Sits on the label's object and gets the finished copy, with both arrows set.
                label->gameObject()->AddComponent<DisplayActiveScrollPage>()->Configure(indicator);
            }};
}

} // namespace pairpath
