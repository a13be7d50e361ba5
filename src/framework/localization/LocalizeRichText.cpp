/*
 * Binds a label to a shared string: Awake subscribes and then calls the change handler directly to
 * fill the label, and OnDestroy unsubscribes so the string holds no handler to a destroyed
 * component.
 */
#include "framework/localization/LocalizeRichText.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace Framework::Utility {

void LocalizeRichText::Awake() {
    text = GetComponent<engine::Text>();
    if (!text) {
        engine::Debug::LogError("LocalizeRichText on \"" + gameObject()->name() + "\" finds no label");
    }
    if (!scriptableString) {
        return;
    }
    scriptableString->ValueChanged.Add(this, &LocalizeRichText::ScriptableString_ValueChanged);
    ScriptableString_ValueChanged(*scriptableString);
}

void LocalizeRichText::OnDestroy() {
    if (scriptableString) {
        scriptableString->ValueChanged.Remove(this, &LocalizeRichText::ScriptableString_ValueChanged);
    }
}

void LocalizeRichText::ScriptableString_ValueChanged(IObservableValue<std::string>& observable) {
    // The label is fetched anew on each change, and without one the change is ignored.
    if (auto* label = text.Get()) {
        label->text = observable.Value();
    }
}

} // namespace Framework::Utility
