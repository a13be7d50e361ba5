#pragma once
// An engine with a canvas of the reference size (one canvas unit is one screen pixel, the canvas centre at
// (540, 960)), an event system, and helpers that push synthetic pointer and key events into the input
// queue. Points are given in canvas units from the canvas centre; each Frame() steps the engine by 1/60 s.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <string>

namespace testing_support {

class UiInputTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    UiInputTest() {
        engine::Screen::Reset();
        engine::InputEvents::Clear();
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    ~UiInputTest() override { engine::InputEvents::Clear(); }

    // An image of `size` centred at `centre` (from the parent's centre; the canvas by default).
    engine::GameObject* Box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
        auto* o = engine::GameObject::Create(name, parent ? parent : canvas->gameObject());
        o->transform().sizeDelta = size;
        o->transform().SetAnchoredPosition(centre);
        o->AddComponent<engine::Image>();
        return o;
    }

    static engine::Vector2 At(engine::Vector2 fromCentre) { return engine::Vector2{540, 960} + fromCentre; }

    static void Push(engine::InputEventType type, int id, engine::Vector2 fromCentre, bool touch) {
        engine::InputEvent e;
        e.Type = type;
        e.PointerId = id;
        e.IsTouch = touch;
        e.Position = At(fromCentre);
        engine::InputEvents::Push(e);
    }
    static void Down(engine::Vector2 p, int id = engine::InputEvent::kMouseLeft, bool touch = false) {
        Push(engine::InputEventType::PointerDown, id, p, touch);
    }
    static void Move(engine::Vector2 p, int id = engine::InputEvent::kMouseLeft, bool touch = false) {
        Push(engine::InputEventType::PointerMove, id, p, touch);
    }
    static void Up(engine::Vector2 p, int id = engine::InputEvent::kMouseLeft, bool touch = false) {
        Push(engine::InputEventType::PointerUp, id, p, touch);
    }
    static void Key(engine::KeyCode key) {
        engine::InputEvent e;
        e.Type = engine::InputEventType::KeyDown;
        e.Key = key;
        engine::InputEvents::Push(e);
        e.Type = engine::InputEventType::KeyUp;
        engine::InputEvents::Push(e);
    }
    static void Wheel(engine::Vector2 p, engine::Vector2 steps) {
        engine::InputEvent e;
        e.Type = engine::InputEventType::Scroll;
        e.Position = At(p);
        e.ScrollDelta = steps;
        engine::InputEvents::Push(e);
    }
    void Tap(engine::Vector2 p) {
        Down(p);
        Up(p);
        Frame();
    }
    // A finger that goes down at `from`, moves to `to` in `frames` even steps (one per frame) and lifts.
    void Swipe(engine::Vector2 from, engine::Vector2 to, int frames, int finger = 0) {
        Down(from, finger, true);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), finger, true);
            Frame();
        }
        Up(to, finger, true);
        Frame();
    }
    void Frame() { engine.Step(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* eventSystem = nullptr;
};

} // namespace testing_support
