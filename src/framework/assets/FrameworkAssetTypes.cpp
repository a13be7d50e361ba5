// The framework's data-asset types, registered before the first lookup by name so that asset files can name
// any of them in "$type".
#include "framework/assets/AssetTypes.h"
#include "framework/currency/ScriptableCurrencySystem.h"
#include "framework/localization/LocalizedScriptableString.h"
#include "framework/localization/ScriptableLocalizationSystem.h"
#include "framework/saving/BuildInformations.h"
#include "framework/values/ScriptableBoolValue.h"
#include "framework/values/ScriptableFloatValue.h"
#include "framework/values/ScriptableIntValue.h"
#include "framework/values/ScriptableSceneObjectValue.h"
#include "framework/values/ScriptableSpanValue.h"
#include "framework/values/ScriptableStringValue.h"
#include "framework/values/ScriptableTag.h"
#include "framework/values/ScriptableVector3Value.h"

namespace Framework::Utility {

// Get and Add register the type they are called with, but a type reached only by a reference in a
// file has no such call. A currency system's file, for example, names int values that no code may
// have asked for yet. A framework type that files may name needs its line here; while a type is
// unregistered, TypeFor logs it as unknown and the asset loads as null.
void AssetTypes::RegisterFrameworkAssetTypes() {
    Register<ScriptableBoolValue>();
    Register<ScriptableIntValue>();
    Register<ScriptableFloatValue>();
    Register<ScriptableSpanValue>();
    Register<ScriptableStringValue>();
    Register<ScriptableVector3Value>();
    Register<ScriptableSceneObjectValue>();
    Register<ScriptableTag>();
    Register<LocalizedScriptableString>();
    Register<ScriptableLocalizationSystem>();
    Register<ScriptableCurrencySystem>();
    Register<BuildInformations>();
}

} // namespace Framework::Utility
