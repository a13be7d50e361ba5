#include "common/TempFolder.h"
#include "engine/Engine.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "framework/EngineObjectExtensions.h"
#include "framework/ResourceObject.h"
#include "framework/TypeBuilder.h"
#include "framework/TypeExtensionsUtility.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework::Utility;

namespace {

// ---- registered test types ---------------------------------------------------------------------------

struct BaseRecord {
    int Value = 0;
    int _secret = 0;
    static const TypeDescriptor& StaticType() {
        static const TypeDescriptor& type = TypeBuilder<BaseRecord>("Tests.BaseRecord")
                                                .Field("Value", &BaseRecord::Value)
                                                .Field("_secret", &BaseRecord::_secret, FieldAttributes::NonPublic)
                                                .Build();
        return type;
    }
};

struct DerivedRecord : BaseRecord {
    float Value = 0; // hides the base's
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

struct Icon : DataAsset {
    std::string Title;
    Icon* Next = nullptr;
    explicit Icon(std::string title = "") : Title(std::move(title)) {}
    static const TypeDescriptor& StaticType() {
        static const TypeDescriptor& type = TypeBuilder<Icon>("Tests.Icon")
                                                .Base<DataAsset>()
                                                .Field("Title", &Icon::Title)
                                                .Field("Next", &Icon::Next)
                                                .Build();
        return type;
    }
    const TypeDescriptor& GetReflectedType() const override { return StaticType(); }
};

struct Swatch {
    int Shade = 0;
    Icon* Picture = nullptr;
    static const TypeDescriptor& StaticType() {
        static const TypeDescriptor& type = TypeBuilder<Swatch>("Tests.Swatch")
                                                .Field("Shade", &Swatch::Shade)
                                                .Field("Picture", &Swatch::Picture)
                                                .Build();
        return type;
    }
};

struct Palette : DataAsset {
    Icon* Main = nullptr;
    std::vector<Swatch> Swatches;
    std::array<Icon*, 2> Pair{};
    Palette* Self = nullptr;
    Icon* Skipped = nullptr;   // public, not stored
    Icon* _private = nullptr;  // non-public, not stored
    Icon* _stored = nullptr;   // non-public, stored
    static const TypeDescriptor& StaticType() {
        static const TypeDescriptor& type =
            TypeBuilder<Palette>("Tests.Palette")
                .Base<DataAsset>()
                .Field("Main", &Palette::Main)
                .Field("Swatches", &Palette::Swatches)
                .Field("Pair", &Palette::Pair)
                .Field("Self", &Palette::Self)
                .Field("Skipped", &Palette::Skipped, FieldAttributes::Public | FieldAttributes::NotStored)
                .Field("_private", &Palette::_private, FieldAttributes::NonPublic)
                .Field("_stored", &Palette::_stored, FieldAttributes::Stored)
                .Build();
        return type;
    }
    const TypeDescriptor& GetReflectedType() const override { return StaticType(); }
};

const TypeDescriptor& BoxDefinition() {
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

struct SpecialBox : IntBox {
    static const TypeDescriptor& StaticType() {
        static const TypeDescriptor& type = TypeBuilder<SpecialBox>("Tests.SpecialBox").Base<IntBox>().Build();
        return type;
    }
};

std::vector<std::string> Describe(const std::vector<const FieldDescriptor*>& fields) {
    std::vector<std::string> names;
    for (const auto* f : fields) names.push_back(f->DeclaringType().Name() + "." + f->Name());
    return names;
}

// ---- fields and types --------------------------------------------------------------------------------

TEST(Reflection, AllFieldsWalkTheBasesAndKeepHiddenFieldsOncePerDeclaringType) {
    const auto& derived = DerivedRecord::StaticType();
    EXPECT_EQ(Describe(EngineObjectExtensions::GetAllFields(derived, BindingFlags::Instance | BindingFlags::Public)),
              (std::vector<std::string>{"DerivedRecord.Value", "BaseRecord.Value"}));
    EXPECT_EQ(Describe(EngineObjectExtensions::GetAllFields(derived, BindingFlags::Instance | BindingFlags::NonPublic)),
              (std::vector<std::string>{"BaseRecord._secret"}));
    EXPECT_EQ(Describe(EngineObjectExtensions::GetAllFields(derived, BindingFlags::Static | BindingFlags::Public)),
              (std::vector<std::string>{"DerivedRecord.Made"}));
}

TEST(Reflection, GenericShapeAndDerivationFromADefinition) {
    const auto& box = IntBox::StaticType();
    EXPECT_TRUE(TypeExtensionsUtility::IsConstructedGenericType(box));
    EXPECT_FALSE(TypeExtensionsUtility::IsConstructedGenericType(BoxDefinition()));
    EXPECT_FALSE(TypeExtensionsUtility::IsConstructedGenericType(SpecialBox::StaticType()));
    EXPECT_TRUE(TypeExtensionsUtility::CheckGenericType(SpecialBox::StaticType(), BoxDefinition())) << "through its base";
    EXPECT_TRUE(TypeExtensionsUtility::CheckGenericType(BoxDefinition(), BoxDefinition()));
    EXPECT_FALSE(TypeExtensionsUtility::CheckGenericType(DerivedRecord::StaticType(), BoxDefinition()));
    auto all = TypeExtensionsUtility::GetAllTypes();
    EXPECT_NE(std::find(all.begin(), all.end(), &box), all.end());
}

TEST(Reflection, ResourceObjectResolvesItsTypeByName) {
    const auto& icon = Icon::StaticType();
    ResourceObject reference;
    reference.AssemblyQualifiedTypeName = icon.AssemblyQualifiedName();
    EXPECT_EQ(reference.AssemblyQualifiedTypeName, "Tests.Icon, Pairpath");
    EXPECT_EQ(reference.Type(), &icon);
    reference.AssemblyQualifiedTypeName = "Tests.Nothing, Pairpath";
    EXPECT_EQ(reference.Type(), &icon) << "resolved once and kept";
    EXPECT_EQ(ResourceObject{}.Type(), nullptr);
}

TEST(Reflection, ResourceObjectLoadsItsPathNowOrInALaterFrame) {
    testing_support::TempFolder folder;
    std::ofstream(folder.Path() / "greeting.json") << "{\"hello\":1}";
    engine::Engine engine;
    engine::Resources::Initialize(folder.Path());
    ResourceObject reference;
    EXPECT_FALSE(reference.Load()) << "empty Guid";
    reference.Guid = "greeting";
    EXPECT_EQ(reference.Load(), std::optional<std::string>("{\"hello\":1}"));
    auto later = reference.LoadAsynk();
    EXPECT_FALSE(later.IsCompleted());
    engine.Step(0.016);
    ASSERT_TRUE(later.IsCompletedSuccessfully());
    EXPECT_EQ(later.Result(), std::optional<std::string>("{\"hello\":1}"));
    reference.Guid = "missing";
    EXPECT_FALSE(reference.Load());
    engine::Resources::Initialize();
}

// ---- deep copies -------------------------------------------------------------------------------------

class DeepCopy : public ::testing::Test {
protected:
    DeepCopy() {
        shared.Next = &leaf;
        palette.Main = &shared;
        palette.Swatches = {Swatch{1, &shared}, Swatch{2, &leaf}};
        palette.Pair = {&leaf, nullptr};
        palette.Self = &palette;
        palette.Skipped = &shared;
        palette._private = &shared;
        palette._stored = &other;
    }
    EngineObjectExtensions::CloneAsset CountingClone() {
        return [this](DataAsset& asset) -> std::shared_ptr<DataAsset> {
            cloned.push_back(static_cast<Icon&>(asset).Title);
            return asset.GetReflectedType().CopyAsset(asset);
        };
    }

    Icon shared{"shared"}, leaf{"leaf"}, other{"other"};
    Palette palette;
    std::vector<std::string> cloned;
    std::vector<std::shared_ptr<DataAsset>> instances;
};

TEST_F(DeepCopy, ClonesEachAssetOnceAndKeepsSharedReferencesShared) {
    auto copy = EngineObjectExtensions::DeepCloneDataAsset(palette, instances, CountingClone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cloned, (std::vector<std::string>{"shared", "leaf", "other"}));
    ASSERT_EQ(instances.size(), 4u);
    EXPECT_EQ(instances[0].get(), copy.get()) << "the copy comes first";

    ASSERT_NE(copy->Main, &shared);
    EXPECT_EQ(copy->Main->Title, "shared");
    EXPECT_EQ(copy->Swatches[0].Picture, copy->Main) << "one clone for every reference";
    EXPECT_EQ(copy->Main->Next, copy->Swatches[1].Picture) << "the walk goes on into the clones";
    EXPECT_EQ(copy->Pair[0], copy->Main->Next);
    EXPECT_EQ(copy->Pair[1], nullptr);
    EXPECT_EQ(copy->Self, copy.get()) << "a reference to the original asset means the copy";
    EXPECT_EQ(copy->_stored->Title, "other");
    EXPECT_NE(copy->_stored, &other);
    EXPECT_EQ(copy->Skipped, &shared) << "fields not stored are left alone";
    EXPECT_EQ(copy->_private, &shared);

    EXPECT_EQ(palette.Main, &shared) << "the original is untouched";
    EXPECT_EQ(shared.Next, &leaf);
}

TEST_F(DeepCopy, CloneGivingNothingKeepsTheAsset) {
    auto copy = EngineObjectExtensions::DeepCloneDataAsset(
        palette, instances, [](DataAsset&) -> std::shared_ptr<DataAsset> { return nullptr; });
    EXPECT_EQ(copy->Main, &shared);
    EXPECT_EQ(copy->Swatches[1].Picture, &leaf);
    EXPECT_EQ(instances.size(), 1u);
}

TEST_F(DeepCopy, ReplacementOfTheWrongKindIsRefusedAndLogged) {
    engine::LogCapture log;
    auto copy = EngineObjectExtensions::DeepCloneDataAsset(
        palette, instances, [](DataAsset&) -> std::shared_ptr<DataAsset> { return std::make_shared<Palette>(); });
    EXPECT_EQ(copy->Main, &shared);
    EXPECT_TRUE(log.Contains("Deep copy kept the asset in Tests.Palette.Main"));
}

} // namespace
