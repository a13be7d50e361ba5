/*
 * Builds the base asset's type descriptor on the first StaticType call and returns that same
 * descriptor on later calls.
 */
#include "framework/DataAsset.h"

#include "framework/TypeBuilder.h"

namespace Framework::Utility {

const TypeDescriptor& DataAsset::StaticType() {
    static const TypeDescriptor& type = TypeBuilder<DataAsset>("Framework.Utility.DataAsset").Build();
    return type;
}

const TypeDescriptor& DataAsset::GetReflectedType() const { return StaticType(); }

} // namespace Framework::Utility
