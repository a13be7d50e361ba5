#pragma once
// Tests several shared bools against one value: the first that differs raises the not-equal event and ends
// the test; when none differs (also with no values at all) the all-equal event is raised. With
// _testWhenCreated it runs once with _valueWhenCreated when the component is created.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/values/ScriptableBoolValue.h"

#include <vector>

namespace Framework::Utility {

class ScriptableValueBoolsTestBehaviour : public engine::Component {
public:
    ScriptableValueBoolsTestBehaviour(std::vector<ScriptableBoolValue*> values, bool testWhenCreated = false,
                                      bool valueWhenCreated = false)
        : _values(std::move(values)), _testWhenCreated(testWhenCreated), _valueWhenCreated(valueWhenCreated) {
    }

    engine::Event<>& AllEqualsEvent() { return _allEqualsEvent; }
    engine::Event<>& NotEqualsEvent() { return _notEqualsEvent; }

    void Test(bool v) {
        for (auto* value : _values) {
            if (!value || value->Value() != v) {
                _notEqualsEvent.Invoke();
                return;
            }
        }
        _allEqualsEvent.Invoke();
    }

    void Awake() override {
        if (_testWhenCreated) Test(_valueWhenCreated);
    }

private:
    std::vector<ScriptableBoolValue*> _values;
    engine::Event<> _allEqualsEvent;
    engine::Event<> _notEqualsEvent;
    bool _testWhenCreated;
    bool _valueWhenCreated;
};

} // namespace Framework::Utility
