#pragma once
// The canvas-group switches as the event system and the controls read them many times a frame: the same
// answers as CanvasGroup::IsInteractable and CanvasGroup::BlocksRaycasts (every enabled group from the
// object up to one that ignores its parents must agree), found with cached casts instead of collecting
// each ancestor's groups.
namespace engine {

class GameObject;

class GroupSwitches {
public:
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

} // namespace engine
