/*
 * Checks type descriptors, references to assets by name, and deep copies of data assets, on a few
 * types defined here. The records and boxes describe themselves through a builder, and the tests
 * query the resulting descriptors for fields, bases and generic shape. The assets instead list
 * their stored fields in VisitFields, and the copy replaces references only in fields listed
 * there. The deep copy tests share a fixture with a small graph that contains shared, null and
 * circular references.
 */
#include "FrameworkTestSupport.h"
#include "common/LogCapture.h"
#include "engine/core/Engine.h"
#include "framework/EngineObjectExtensions.h"
#include "framework/ResourceObject.h"
#include "framework/TypeBuilder.h"
#include "framework/TypeExtensionsUtility.h"
#include "framework/assets/AssetFields.h"
#include "framework/assets/AssetTypes.h"
#include "framework/assets/DataAssetOf.h"
#include "framework/values/ScriptableIntValue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework::Utility;

namespace {

// ---- registered test types ---------------------------------------------------------------------------

struct BaseRecord {
    int Value = 0;
    // A public member in C++, so that the builder can take its address; the NonPublic attribute
    // given below is what the binding flags are matched against.
    int _secret = 0;
    static const TypeDescriptor& StaticType() {
        // Built on the first call and kept, so later calls return the same descriptor and it can
        // be compared by address.
        static const TypeDescriptor& type =
            TypeBuilder<BaseRecord>("Tests.BaseRecord")
                .Field("Value", &BaseRecord::Value)
                .Field("_secret", &BaseRecord::_secret, FieldAttributes::NonPublic)
                .Build();
        return type;
    }
};

struct DerivedRecord : BaseRecord {
    float Value = 0; // hides the base's
    // Being static, it is registered through an ordinary pointer rather than a pointer to member,
    // and it is found with the Static flag only.
    static inline int Made = 0;
    static const TypeDescriptor& StaticType() {
        static const TypeDescriptor& type = TypeBuilder<DerivedRecord>("Tests.DerivedRecord")
                                                .Base<BaseRecord>()
                                                .Field("Value", &DerivedRecord::Value)
                                                .Field("Made", &DerivedRecord::Made)
                                                .Build();
        return type;
    }
};

class Icon : public DataAssetOf<Icon, DataAsset> {
public:
    static constexpr std::string_view AssetTypeName = "TestIcon";
    explicit Icon(std::string title = "") : Title(std::move(title)) {}
    std::string Title;
    // Does not own its target. Cloning an icon copies this pointer, so a fresh clone still refers
    // to the original's neighbour until the deep copy replaces it.
    Icon* Next = nullptr;
    void VisitFields(AssetFieldVisitor& visitor) override {
        visitor.DeclaringType(AssetTypeName);
        VisitField(visitor, "Title", Title);
        VisitField(visitor, "Next", Next);
    }
};

// A plain record held by value, not an asset. It has its own VisitFields so that the picture
// inside each list element is reached as well.
struct Swatch {
    static constexpr std::string_view RecordTypeName = "TestSwatch";
    std::int32_t Shade = 0;
    Icon* Picture = nullptr;
    void VisitFields(AssetFieldVisitor& visitor) {
        VisitField(visitor, "Shade", Shade);
        VisitField(visitor, "Picture", Picture);
    }
};

class Palette : public DataAssetOf<Palette, DataAsset> {
public:
    static constexpr std::string_view AssetTypeName = "TestPalette";
    Icon* Main = nullptr;
    std::vector<Swatch> Swatches;
    std::vector<Icon*> Pair;
    Palette* Self = nullptr;
    Icon* Skipped = nullptr; // held at run time only: not stored
    Icon* _stored = nullptr;
    void VisitFields(AssetFieldVisitor& visitor) override {
        visitor.DeclaringType(AssetTypeName);
        VisitField(visitor, "Main", Main);
        VisitField(visitor, "Swatches", Swatches);
        VisitField(visitor, "Pair", Pair);
        VisitField(visitor, "Self", Self);
        VisitField(visitor, "_stored", _stored);
    }
};

const TypeDescriptor& BoxDefinition() {
    // A definition has no C++ type of its own; IntBox names it through GenericOf to count as one
    // of its constructions.
    static const TypeDescriptor& type = TypeDescriptor::DefineGeneric("Tests.Box`1");
    return type;
}

struct IntBox {
    static const TypeDescriptor& StaticType() {
        static const TypeDescriptor& type =
            TypeBuilder<IntBox>("Tests.Box`1[System.Int32]").GenericOf(BoxDefinition()).Build();
        return type;
    }
};

// Not generic itself, but derived from a constructed generic type, which separates the test for a
// type's own shape from the one that also looks at its bases.
struct SpecialBox : IntBox {
    static const TypeDescriptor& StaticType() {
        static const TypeDescriptor& type =
            TypeBuilder<SpecialBox>("Tests.SpecialBox").Base<IntBox>().Build();
        return type;
    }
};

std::vector<std::string> Describe(const std::vector<const FieldDescriptor*>& fields) {
    std::vector<std::string> names;
    for (const auto* f : fields) {
        // Includes the declaring type, so two fields with the same name stay distinguishable and
        // the order can be checked.
        names.push_back(f->DeclaringType().Name() + "." + f->Name());
    }
    return names;
}

// ---- fields and types --------------------------------------------------------------------------------

TEST(Reflection, AllFieldsWalkTheBasesAndKeepHiddenFieldsOncePerDeclaringType) {
    const auto& derived = DerivedRecord::StaticType();
    // The derived type's fields come first. Made is left out for being static and _secret for
    // being non-public.
    EXPECT_EQ(Describe(EngineObjectExtensions::GetAllFields(derived,
                                                            BindingFlags::Instance | BindingFlags::Public)),
              (std::vector<std::string>{"DerivedRecord.Value", "BaseRecord.Value"}));
    // Asked of the derived type, yet it finds the base's non-public field, so such fields are not
    // lost on the way up.
    EXPECT_EQ(Describe(EngineObjectExtensions::GetAllFields(derived, BindingFlags::Instance |
                                                                         BindingFlags::NonPublic)),
              (std::vector<std::string>{"BaseRecord._secret"}));
    EXPECT_EQ(
        Describe(EngineObjectExtensions::GetAllFields(derived, BindingFlags::Static | BindingFlags::Public)),
        (std::vector<std::string>{"DerivedRecord.Made"}));
}

TEST(Reflection, GenericShapeAndDerivationFromADefinition) {
    const auto& box = IntBox::StaticType();
    EXPECT_TRUE(TypeExtensionsUtility::IsConstructedGenericType(box));
    EXPECT_FALSE(TypeExtensionsUtility::IsConstructedGenericType(BoxDefinition()));
    EXPECT_FALSE(TypeExtensionsUtility::IsConstructedGenericType(SpecialBox::StaticType()));
    EXPECT_TRUE(TypeExtensionsUtility::CheckGenericType(SpecialBox::StaticType(), BoxDefinition()))
        << "through its base";
    // A definition counts as derived from itself, although it is not a constructed type.
    EXPECT_TRUE(TypeExtensionsUtility::CheckGenericType(BoxDefinition(), BoxDefinition()));
    EXPECT_FALSE(TypeExtensionsUtility::CheckGenericType(DerivedRecord::StaticType(), BoxDefinition()));
    auto all = TypeExtensionsUtility::GetAllTypes();
    // Looks for the address, so the list has to contain the very descriptor that StaticType
    // returned.
    EXPECT_NE(std::find(all.begin(), all.end(), &box), all.end());
}

TEST(Reflection, ResourceObjectResolvesItsTypeByNameAndLoadsItsAsset) {
    framework_testing::AssetFolder assets;
    assets.WriteDataAsset("values/Coins", R"({"$type":"ScriptableIntValue","_value":4})");
    engine::Engine engine;
    ResourceObject reference;
    // Without a type name there is no type, and the caller gets null rather than an exception.
    EXPECT_EQ(reference.Type(), nullptr);
    EXPECT_EQ(reference.Load(), nullptr) << "empty Guid";

    ResourceObject coins;
    coins.Guid = "values/Coins";
    coins.AssemblyQualifiedTypeName = "Framework.Utility.ScriptableIntValue, Pairpath";
    ASSERT_NE(coins.Type(), nullptr);
    EXPECT_EQ(coins.Type()->Name, "ScriptableIntValue");
    // Changing the name after the first lookup has no effect, so it has to be set before Type is
    // first called.
    coins.AssemblyQualifiedTypeName = "Nothing";
    EXPECT_NE(coins.Type(), nullptr) << "resolved once and kept";

    auto* loaded = dynamic_cast<ScriptableIntValue*>(coins.Load());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Value(), 4);
    // The asset is already loaded, but the asynchronous result still arrives only with the next
    // engine step, so callers cannot count on having it at once.
    auto later = coins.LoadAsynk();
    EXPECT_FALSE(later.IsCompleted());
    engine.Step(0.016);
    ASSERT_TRUE(later.IsCompletedSuccessfully());
    EXPECT_EQ(later.Result(), loaded) << "the one shared instance";
}

// ---- deep copies -------------------------------------------------------------------------------------

class DeepCopy : public ::testing::Test {
protected:
    DeepCopy() {
        shared.Next = &leaf;
        palette.Main = &shared;
        palette.Swatches = {Swatch{1, &shared}, Swatch{2, &leaf}};
        palette.Pair = {&leaf, nullptr};
        // A cycle back to the root. The walk has to know the root's copy already, or it would
        // clone the palette again.
        palette.Self = &palette;
        palette.Skipped = &shared;
        palette._stored = &other;
    }
    EngineObjectExtensions::CloneAsset CountingClone() {
        return [this](DataAsset& asset) -> std::unique_ptr<DataAsset> {
            // The cast holds only because icons alone reach this callback: the root is copied
            // without it, and Self resolves to that copy. Adding another kind of asset to the
            // graph would make the cast invalid.
            cloned.push_back(static_cast<Icon&>(asset).Title);
            return asset.Clone();
        };
    }

    Icon shared{"shared"}, leaf{"leaf"}, other{"other"};
    Palette palette;
    std::vector<std::string> cloned;
    // Owns everything the copy creates, so the returned pointer and the references inside the copy
    // are valid only as long as this list keeps its elements.
    std::vector<std::unique_ptr<DataAsset>> instances;
};

TEST_F(DeepCopy, ClonesEachAssetOnceAndKeepsSharedReferencesShared) {
    Palette* copy = EngineObjectExtensions::DeepCloneDataAsset(palette, instances, CountingClone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cloned, (std::vector<std::string>{"shared", "leaf", "other"}));
    // The palette's copy and three icons. Shared is referred to twice and leaf three times in the
    // fields walked, but each is cloned once.
    ASSERT_EQ(instances.size(), 4u);
    EXPECT_EQ(instances[0].get(), copy) << "the copy comes first";

    ASSERT_NE(copy->Main, &shared);
    EXPECT_EQ(copy->Main->Title, "shared");
    EXPECT_EQ(copy->Swatches[0].Picture, copy->Main) << "one clone for every reference";
    // The clone of shared first points to the original leaf; visiting the clone replaces that with
    // the same leaf clone the second swatch uses.
    EXPECT_EQ(copy->Main->Next, copy->Swatches[1].Picture) << "the walk goes on into the clones";
    EXPECT_EQ(copy->Pair[0], copy->Main->Next);
    EXPECT_EQ(copy->Pair[1], nullptr);
    EXPECT_EQ(copy->Self, copy) << "a reference to the original asset means the copy";
    EXPECT_EQ(copy->_stored->Title, "other");
    EXPECT_NE(copy->_stored, &other);
    EXPECT_EQ(copy->Skipped, &shared) << "fields not stored are left alone";

    EXPECT_EQ(palette.Main, &shared) << "the original is untouched";
    EXPECT_EQ(shared.Next, &leaf);
}

TEST_F(DeepCopy, CloneGivingNothingKeepsTheAsset) {
    Palette* copy = EngineObjectExtensions::DeepCloneDataAsset(
        palette, instances, [](DataAsset&) -> std::unique_ptr<DataAsset> { return nullptr; });
    EXPECT_EQ(copy->Main, &shared);
    EXPECT_EQ(copy->Swatches[1].Picture, &leaf);
    // Only the palette's copy was created. It refers to the same icons as the original, so a
    // change to one of them shows in both.
    EXPECT_EQ(instances.size(), 1u);
}

TEST_F(DeepCopy, ReplacementOfTheWrongKindIsRefusedAndLogged) {
    engine::LogCapture log;
    Palette* copy = EngineObjectExtensions::DeepCloneDataAsset(
        palette, instances,
        [](DataAsset&) -> std::unique_ptr<DataAsset> { return std::make_unique<Palette>(); });
    // A Palette stored in an Icon pointer would be used as the wrong type, so the original
    // reference stays and the log names the field.
    EXPECT_EQ(copy->Main, &shared);
    EXPECT_TRUE(log.Contains(
        "Deep copy kept the asset in TestPalette.Main: its replacement is a TestPalette, not a TestIcon"));
}

} // namespace
