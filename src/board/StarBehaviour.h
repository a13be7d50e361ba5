#pragma once
// The star born on every cell a connection line passes. It pops in on its first frame, and when asked
// flies to the star counter (or, in the tutorial, shrinks where it is) and destroys itself; a star that
// lands outside the tutorial adds one to the level's star count. Waiting on a star can be cancelled: the
// star is then neither counted nor destroyed by that wait.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/values/IObservableValue.h"

namespace engine {
class RectTransform;
}

namespace pairpath {

class StarBehaviour : public engine::Component {
public:
    struct Setup {
        Framework::Utility::IObservableValue<int>* Stars = nullptr;
        // The selected level; below 0 during the tutorial.
        Framework::Utility::IObservableValue<int>* CurrentLevel = nullptr;
        float ScaleAnimationSpeed = 0.6f;
        float MoveAnimationSpeed = 0.7f;
    };

    void Configure(const Setup& setup);

    // Finishes once the pop-in has.
    engine::Task<> CompleteAnimationAsync(engine::CancellationToken token);
    // Flies to the centre of starTarget (shrinks in place in the tutorial), then counts and destroys the
    // star.
    engine::Task<> CompleteAsync(engine::Ref<engine::RectTransform> starTarget,
                                 engine::CancellationToken token);
    // Counts the star and destroys it at once.
    void CompleteInstant();

    engine::RectTransform& rectTransform();
    bool ScaleInCompleted() const { return _scaleInCompleted; }

    void Start() override;

private:
    bool IsTutorial() const { return _currenLevel != nullptr && _currenLevel->Value() < 0; }
    void AddStar();

    Framework::Utility::IObservableValue<int>* _stars = nullptr;
    float _scaleAnimationSpeed = 0.6f;
    float _moveAnimationSpeed = 0.7f;
    Framework::Utility::IObservableValue<int>* _currenLevel = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
    bool _scaleInCompleted = false;
};

} // namespace pairpath
