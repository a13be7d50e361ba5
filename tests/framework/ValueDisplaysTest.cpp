/*
 * Checks that labels and images show shared values, by waking display components on real objects
 * and reading back the text or fill amount. A test prepares an inactive object, adds the display,
 * activates it to get the first output, and then changes the value to see the output follow. Span
 * formatting is tested separately as a plain function, without any object. The values live in the
 * fixture and are reached by pointer, so they must outlast the components.
 */
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizeRichText.h"
#include "framework/localization/PlatformDependentText.h"
#include "framework/localization/ScriptableLocalizationSystem.h"
#include "framework/values/DisplayScriptableIntValue.h"
#include "framework/values/DisplayScriptableSpanValue.h"
#include "framework/values/ScriptableIntsValueFillImage.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace Framework::Utility;
using namespace std::chrono_literals;

namespace {

class ValueDisplaysTest : public ::testing::Test {
protected:
    // A label on an object that starts inactive, so the test decides when the components wake.
    engine::Text* Label() {
        auto* object = engine::GameObject::Create("label");
        object->SetActive(false);
        auto* label = object->AddComponent<engine::Text>();
        // A marker: a label that still reads "authored" was not written to by any component.
        label->text = "authored";
        return label;
    }

    ScriptableIntValue a{3};
    ScriptableIntValue b{4};
    ScriptableSpanValue remaining{TimeSpan(90s)};
    LocalizedScriptableString play{std::string("Play"), std::string("Play"), false};
    // Declared last so that it is destroyed first, before the values its components point to.
    engine::Engine engine;
};

TEST_F(ValueDisplaysTest, IntDisplayFollowsTheValueWhileEnabled) {
    auto* label = Label();
    // The last argument is added to what is shown: 3 appears as 4, and 9 later as 10. The value
    // itself is not changed.
    auto* display = label->gameObject()->AddComponent<DisplayScriptableIntValue>(label, &a, 1);
    EXPECT_EQ(label->text, "authored");
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text, "4");
    a.SetValue(9);
    EXPECT_EQ(label->text, "10");

    display->SetEnabled(false);
    a.SetValue(20);
    EXPECT_EQ(label->text, "10");
    // The 20 was set while the display was off and went unseen. Enabling reads the current value
    // again, giving 20 + 1 = 21.
    display->SetEnabled(true);
    EXPECT_EQ(label->text, "21");
}

TEST_F(ValueDisplaysTest, SpanTexts) {
    const auto d1h2m3s4 = TimeSpan(24h + 2h + 3min + 4s);
    struct Case {
        TimeSpan Span;
        std::optional<std::string> Format;
        bool Simple;
        std::string Text;
    };
    // A format fills days, hours, minutes and seconds without padding, and a negative span puts
    // the sign on every part. An empty format is still a format and gives an empty text, whereas
    // no format falls back to the constant form, with one leading sign, or to words when Simple is
    // false. Words leave out units that are zero, so 72 hours read "3 days", and half a second
    // still gives "0 seconds". TimeSpan(1) is one tick of 100 ns, hence the seventh decimal.
    const Case cases[] = {
        {d1h2m3s4, "{0}:{1}:{2}:{3}", true, "1:2:3:4"},
        {-d1h2m3s4, "{0}:{1}:{2}:{3}", true, "-1:-2:-3:-4"},
        {d1h2m3s4, "", true, ""},
        {d1h2m3s4, std::nullopt, true, "1.02:03:04"},
        {TimeSpan(5s), std::nullopt, true, "00:00:05"},
        {TimeSpan(5s) + TimeSpan(1), std::nullopt, true, "00:00:05.0000001"},
        {-TimeSpan(5s), std::nullopt, true, "-00:00:05"},
        {TimeSpan(24h + 5s), std::nullopt, false, "1 day, 5 seconds"},
        {TimeSpan(1h + 1min), std::nullopt, false, "1 hour, 1 minute"},
        {TimeSpan(61s), std::nullopt, false, "1 minute, 1 second"},
        {TimeSpan(72h), std::nullopt, false, "3 days"},
        {TimeSpan(500ms), std::nullopt, false, "0 seconds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayScriptableSpanValue::Format(c.Span, c.Format, c.Simple), c.Text)
            << c.Span.count() << " " << c.Format.value_or("(none)");
    }
}

TEST_F(ValueDisplaysTest, SpanDisplayShowsAtOnceAndABrokenFormatKeepsTheLabel) {
    auto* label = Label();
    label->gameObject()->AddComponent<DisplayScriptableSpanValue>(label, &remaining);
    label->gameObject()->SetActive(true);
    // The default format has four unpadded parts: 90 seconds are 0 days, 0 hours, 1 minute and 30
    // seconds.
    EXPECT_EQ(label->text, "0:0:1:30");
    remaining.SetValue(TimeSpan(89s));
    EXPECT_EQ(label->text, "0:0:1:29");

    auto* broken = Label();
    // There are four parts to fill in, so {7} names none of them. The display leaves the label as
    // it was and lets no exception out of the activation.
    broken->gameObject()->AddComponent<DisplayScriptableSpanValue>(broken, &remaining, std::string("{7}"));
    broken->gameObject()->SetActive(true);
    EXPECT_EQ(broken->text, "authored");
}

TEST_F(ValueDisplaysTest, FillImageShowsTheShareAndAFullBarForAZeroWhole) {
    auto* object = engine::GameObject::Create("bar");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    // Starts from zero so that the 0.75 below, 3 of 4, can only come from the component.
    image->fillAmount = 0;
    object->AddComponent<ScriptableIntsValueFillImage>(image, &a, &b);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    // A whole of zero has no share to compute; the bar shows full instead of dividing by it.
    b.SetValue(0);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    b.SetValue(6);
    // The value already holds 3, so the change of the whole to 6 is what brings the bar to 3 / 6.
    a.SetValue(3);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
}

TEST_F(ValueDisplaysTest, LocalizedLabelShowsTheCurrentTranslationFromCreation) {
    play.Translations = {{LanguageCode::German, "Spielen"}, {LanguageCode::French, "Jouer"}};
    ScriptableLocalizationSystem system({&play}, LanguageCode::Unknown);
    system.Enable();
    system.SetLanguage(LanguageCode::German);

    // Made after the language was chosen, so no change event is left to deliver the German text;
    // the component has to read the current translation when it wakes.
    auto* label = Label();
    label->gameObject()->AddComponent<LocalizeRichText>(&play);
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text, "Spielen");
    system.SetLanguage(LanguageCode::French);
    EXPECT_EQ(label->text, "Jouer");

    engine::DestroyImmediate(label->gameObject());
    EXPECT_EQ(play.ValueChanged.Count(), 0);
}

TEST_F(ValueDisplaysTest, PlatformTextPicksTheBuildsPlatform) {
    // The platform is a process-wide setting, so it is remembered here and put back below;
    // otherwise later tests would run as an iPhone.
    const auto platform = engine::Application::GetPlatform();
    auto* android = Label();
    android->gameObject()->AddComponent<PlatformDependentText>("Rate us on the App Store",
                                                               "Rate us on Google Play");
    android->gameObject()->SetActive(true);
    // No platform has been set at this point, so this relies on the one the test process reports
    // by default.
    EXPECT_EQ(android->text, "Rate us on Google Play");

    engine::Application::SetPlatform(engine::Platform::IPhonePlayer);
    auto* ios = Label();
    ios->gameObject()->AddComponent<PlatformDependentText>("Rate us on the App Store",
                                                           "Rate us on Google Play");
    ios->gameObject()->SetActive(true);
    EXPECT_EQ(ios->text, "Rate us on the App Store");
    engine::Application::SetPlatform(platform);

    auto* bare = engine::GameObject::Create("no label");
    bare->AddComponent<PlatformDependentText>("ios", "android"); // nothing to do, nothing fails
}

} // namespace
