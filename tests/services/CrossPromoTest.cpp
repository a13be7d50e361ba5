/*
 * Follows the cross-promotion list from its files and the server to the show requests of the
 * agents. Make activates a CrossPromo, which loads a list, drops the disabled entries and the
 * running app, looks up the current icon and, given a version address, asks the server for a newer
 * list. Assets, cached files and server replies must therefore be in place before Make, and
 * SettleDownloads has to run before the outcome of a download is checked. The agent tests instead
 * record show and hide requests, through overrides or through the line logged when the dialog is
 * missing.
 */
#include "services/CrossPromo.h"

#include "ServicesFixture.h"
#include "services/CrossPromoBehaviour.h"
#include "services/FrameworkAgentCrossPromo.h"

using RizuvEzarez::CrossPromo;
using testing_support::SettleDownloads;

namespace {

// The icon_link gets a fixed prefix, which ServeIconsFromLoopback swaps for the test server's
// address.
std::string Entry(const std::string& icon, bool android = true) {
    return R"({"enabled_android": )" + std::string(android ? "true" : "false") + R"(, "icon_filename": ")" +
           icon + R"(", "icon_link": "http://127.0.0.1:1/)" + icon + R"(", "dynamic_link": "https://x"})";
}

class CrossPromoTest : public services_testing::ServicesFixture {
protected:
    // The object stays inactive until the address is set, because activation starts the loading;
    // set afterwards, the address would come too late for the first version request.
    CrossPromo& Make(const std::string& versionUrl = "") {
        auto* object = engine::GameObject::Create("CrossPromo");
        object->SetActive(false);
        object->AddComponent<CrossPromo>()->sDefaultCrosspromoURL = versionUrl;
        object->SetActive(true);
        return *CrossPromo::Instance();
    }
    void ServeIconsFromLoopback(const std::string& list) {
        std::string text = list;
        // Each pass searches from the start again, so the loop ends only if the address put in
        // does not contain the prefix. 19 is the length of that prefix and must change with it.
        for (auto at = text.find("http://127.0.0.1:1/"); at != std::string::npos;
             at = text.find("http://127.0.0.1:1/")) {
            text.replace(at, 19, server.Url("/icons/"));
        }
        WriteAsset("crosspromo.json", text);
    }
    const std::string FourApps = R"({"data_version": 2, "com.a": )" + Entry("a.png") +
                                 R"(, "com.rizuvezarez.pairpath": )" +
                                 R"({"enable_cross_promo": true, "enabled_android": true}, "com.b": )" +
                                 Entry("b.png") + R"(, "com.c": )" + Entry("c.png") + "}";
};

TEST_F(CrossPromoTest, TheRunningAppIsDroppedAndThePicksRotateFromTheSecond) {
    WriteAsset("crosspromo.json", FourApps);
    auto& promo = Make();
    EXPECT_TRUE(promo.IsCrossPromoEnabled());
    EXPECT_TRUE(log.Contains("CrossPromo: Enabled!"));
    EXPECT_EQ(promo.CurrentKey(), "com.b");
    std::vector<std::string> picks;
    for (int i = 0; i < 4; ++i) {
        picks.push_back(promo.GetNextPromoKey());
    }
    // With the running app gone, com.a, com.b and com.c remain. The second is current after the
    // start, so the picks go on to com.c, wrap to com.a and come round again.
    EXPECT_EQ(picks, (std::vector<std::string>{"com.c", "com.a", "com.b", "com.c"}));
}

TEST_F(CrossPromoTest, DisabledEntriesGoAtStartButStayInAFreshDownload) {
    // com.off is switched off and com.none lacks the flag; both count as disabled when the list is
    // loaded at the start.
    WriteAsset("crosspromo.json", R"({"data_version": 1, "com.a": )" + Entry("a.png") + R"(, "com.off": )" +
                                      Entry("off.png", false) +
                                      R"(, "com.none": {"icon_filename": "n.png"}})");
    std::string fresh = R"({"data_version": 5, "com.a": )" + Entry("a.png") + R"(, "com.off": )" +
                        Entry("off.png", false) + "}";
    // The version is a string of digits here and still counts as 5.
    server.Serve("/cp/version.json",
                 R"({"data_version": "5", "data_pool": ")" + server.Url("/cp/list.json") + "\"}");
    server.Serve("/cp/list.json", fresh);
    auto& promo = Make(server.Url("/cp/version.json"));
    EXPECT_FALSE(promo.PromoData()->contains("com.off"));
    EXPECT_FALSE(promo.PromoData()->contains("com.none"));
    SettleDownloads(Engine());
    EXPECT_TRUE(log.Contains("CrossPromo: New version available. [Server:5] [Local:1]"));
    // The download replaces the list as it came, without the filter of the start, and the cache
    // gets the same content.
    EXPECT_TRUE(promo.PromoData()->contains("com.off"));
    EXPECT_EQ(nlohmann::json::parse(ReadData("crosspromo.dat")), nlohmann::json::parse(fresh));
}

TEST_F(CrossPromoTest, AnEqualServerVersionDownloadsNothing) {
    WriteAsset("crosspromo.json", R"({"data_version": 4, "com.a": )" + Entry("a.png") + "}");
    WriteAsset("pictures/crosspromo/a.png", "png");
    server.Serve("/cp/version.json",
                 R"({"data_version": 4, "data_pool": ")" + server.Url("/cp/list.json") + "\"}");
    Make(server.Url("/cp/version.json"));
    SettleDownloads(Engine());
    EXPECT_TRUE(log.Contains("CrossPromo: Data version uptodate! [4]"));
    EXPECT_EQ(server.CountRequests("/cp/list.json"), 0);
}

TEST_F(CrossPromoTest, PackagedAndCachedIconsAreNeverDownloadedAndOthersAreSaved) {
    ServeIconsFromLoopback(R"({"data_version": 1, "com.a": )" + Entry("a.png") + R"(, "com.b": )" +
                           Entry("b.jpg") + R"(, "com.c": )" + Entry("c.png") + "}");
    WriteAsset("pictures/crosspromo/b.jpg", "jpg");
    WriteData("c.png", "cached");
    server.Serve("/icons/a.png", "PNGDATA", 200, "image/png");
    // The rotation begins at the second entry: Make finds com.b among the packaged pictures, the
    // first PreloadNext finds com.c in the data folder, and the second reaches com.a, the only one
    // left to download.
    auto& promo = Make();
    EXPECT_TRUE(log.Contains("CrossPromo: Image present in Resources [crosspromo/b.jpg]"));
    promo.PreloadNext();
    EXPECT_TRUE(log.Contains("CrossPromo: Image present on SDCard [c.png]"));
    promo.PreloadNext();
    EXPECT_EQ(promo.Downloading(), 1);
    SettleDownloads(Engine());
    EXPECT_EQ(promo.Downloading(), 0);
    EXPECT_EQ(ReadData("a.png"), "PNGDATA");
    EXPECT_EQ(server.CountRequests("/icons/b.jpg") + server.CountRequests("/icons/c.png"), 0);
}

// The packaged picture is looked up by the file name without any of its picture extensions, whichever
// of the two the packaged file has.
TEST_F(CrossPromoTest, APackagedIconIsFoundUnderTheNameWithoutItsExtensions) {
    struct Case {
        const char* Listed;
        const char* Packaged;
    };
    // Repeated picture extensions all go, so e.png.png is looked up as e and finds e.jpg. Packaged
    // files stay between the cases, so each case needs a base name of its own.
    const Case cases[] = {
        {"b.jpg", "b.png"}, {"d.png", "d.jpg"}, {"e.png.png", "e.jpg"}, {"g.jpg.jpg", "g.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Listed);
        WriteAsset(std::string("pictures/crosspromo/") + c.Packaged, "picture");
        WriteAsset("crosspromo.json", R"({"data_version": 1, "com.only": )" + Entry(c.Listed) + "}");
        log.Clear();
        auto* object = Make().gameObject();
        EXPECT_EQ(
            log.Count(std::string("CrossPromo: Image present in Resources [crosspromo/") + c.Listed + "]"),
            1);
        EXPECT_EQ(CrossPromo::Instance()->Downloading(), 0);
        engine::DestroyImmediate(object);
    }
}

// The list's length is told in characters, as it was read.
TEST_F(CrossPromoTest, ADownloadedListIsMeasuredInCharacters) {
    const std::string list =
        R"({"data_version": 2, "com.caf\u00e9": {"dynamic_link": "https://x/ça-et-là"}})";
    server.Serve("/cp/version.json",
                 R"({"data_version": 2, "data_pool": ")" + server.Url("/cp/list.json") + "\"}");
    server.Serve("/cp/list.json", list);
    Make(server.Url("/cp/version.json"));
    SettleDownloads(Engine());
    const auto characters = list.size() - 2; // "ç" and "à" take two bytes each
    EXPECT_EQ(log.Count("CrossPromo: File [crosspromo.json] loaded from http! " + std::to_string(characters) +
                        " bytes"),
              1);
}

TEST_F(CrossPromoTest, AServerFileNameThatIsAPathIsRefused) {
    // A name must be a bare file name with a picture extension: a folder part, a leading dot,
    // another extension or an empty name is refused.
    for (const char* name :
         {"../prefs.db.png", "icons/a.png", "/tmp/a.png", "..png", "a.exe", ".hidden.png", ""}) {
        log.Clear();
        EXPECT_FALSE(CrossPromo::IsSafeFileName(name)) << name;
    }
    server.Serve("/icons/evil.png", "x");
    ServeIconsFromLoopback(R"({"data_version": 1, "com.a": )" + Entry("../../evil.png") + "}");
    Make();
    SettleDownloads(Engine());
    EXPECT_TRUE(log.Contains("CrossPromo: Refused the icon file name [../../evil.png]"));
    // The name is checked before anything is requested, so the server sees no call for the icon.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CrossPromoTest, FailedDownloadsKeepTheListAndItsCache) {
    WriteData("crosspromo.dat", R"({"data_version": 3, "com.a": )" + Entry("a.png") + "}");
    WriteData("a.png", "cached");
    server.Serve("/cp/version.json",
                 R"({"data_version": 9, "data_pool": ")" + server.Url("/cp/list.json") + "\"}");
    // The reply itself arrives whole, so only the parse can tell that the list is broken; version
    // 9 must reach neither the list in memory nor the cache.
    server.Serve("/cp/list.json", R"({"data_version": 9, "com.a": {"enab)");
    auto& promo = Make(server.Url("/cp/version.json"));
    SettleDownloads(Engine());
    EXPECT_TRUE(log.Contains("is not a JSON object; the cached list stays"));
    EXPECT_EQ(RizuvEzarez::LocalJsonCache::DataVersion(*promo.PromoData()), 3);
    EXPECT_EQ(nlohmann::json::parse(ReadData("crosspromo.dat"))["data_version"], 3);

    log.Clear();
    // A string of digits is accepted as a version, but x gives no integer, and the check stops
    // there.
    server.Serve("/cp/version.json", R"({"data_version": "x"})");
    promo.LoadJsonFromServer(server.Url("/cp/version.json"));
    SettleDownloads(Engine());
    EXPECT_TRUE(log.Contains("no integer data_version"));
    server.Serve("/cp/version.json", "", 500);
    promo.LoadJsonFromServer(server.Url("/cp/version.json"));
    SettleDownloads(Engine());
    EXPECT_TRUE(log.Contains("CrossPromo: A www error occurred during file loading: "));
}

// Downloads that break off mid-way or never end, and a listed app without its icon fields: the cached
// list stays whole, no half icon is left to be taken for a whole one, and the run goes on.
TEST_F(CrossPromoTest, CutOffOrSilentDownloadsAndEntriesWithoutIconsChangeNothing) {
    // com.b is the second entry and so the current one after Make, which is when its missing icon
    // fields are noticed. The PreloadNext below then moves on to com.a.
    const std::string cached = R"({"data_version": 3, "com.a": {"enabled_android": true, "icon_filename": )"
                               R"("a.png", "icon_link": ")" +
                               server.Url("/icons/a.png") + R"("}, "com.b": {"enabled_android": true}})";
    WriteData("crosspromo.dat", cached);
    server.Serve("/cp/version.json",
                 R"({"data_version": 9, "data_pool": ")" + server.Url("/cp/list.json") + "\"}");
    server.CutOff("/cp/list.json", R"({"data_version": 9, "com.a": )", 4000);
    server.CutOff("/icons/a.png", "\x89PNG half", 50'000);

    auto& promo = Make(server.Url("/cp/version.json"));
    EXPECT_TRUE(log.Contains("CrossPromo: The entry [com.b] has no icon_filename or icon_link"));
    promo.PreloadNext(); // com.a, whose icon breaks off
    SettleDownloads(Engine());
    EXPECT_EQ(log.Count("CrossPromo: A www error occurred during file loading: "), 2);
    // A file left here would pass for a cached icon on the next run, as c.png does in the icon
    // test.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "a.png"));
    EXPECT_EQ(nlohmann::json::parse(ReadData("crosspromo.dat")), nlohmann::json::parse(cached));
    EXPECT_EQ(RizuvEzarez::LocalJsonCache::DataVersion(*promo.PromoData()), 3);

    log.Clear();
    server.Stall("/cp/silent.json");
    // Set before the request: the server never answers, so this limit is what turns the wait into
    // an error.
    promo.JsonOptions.TotalTimeout = std::chrono::milliseconds(300);
    promo.LoadJsonFromServer(server.Url("/cp/silent.json"));
    SettleDownloads(Engine());
    EXPECT_TRUE(log.Contains("CrossPromo: A www error occurred during file loading: "));
    EXPECT_EQ(RizuvEzarez::LocalJsonCache::DataVersion(*promo.PromoData()), 3);
}

TEST_F(CrossPromoTest, TryShowAsksEveryFrequencyTriesAcrossRuns) {
    MakeServices();
    Facade().disableCrossPromo = true; // every show request then reaches the facade as a hide
    auto* object = engine::GameObject::Create("Agent");
    auto* behaviour = object->AddComponent<RizuvEzarez::CrossPromoBehaviour>();
    std::vector<int> asked;
    for (int i = 0; i < 7; ++i) {
        log.Clear();
        behaviour->TryShow();
        if (log.Contains("CrossPromoDialog is missing from the scene!")) {
            asked.push_back(i);
        }
    }
    // The untouched _frequency lets tries 0, 3 and 6 through: the first asks at once, then two are
    // skipped each time.
    EXPECT_EQ(asked, (std::vector<int>{0, 3, 6}));
    behaviour->_frequency = 1;
    // The count of tries is kept in the preferences under this key; deleting it starts the count
    // afresh for the new frequency, with which each try asks.
    engine::Prefs::DeleteKey(RizuvEzarez::CrossPromoBehaviour::CROSS_PROMO_KEY);
    log.Clear();
    behaviour->TryShow();
    behaviour->TryShow();
    EXPECT_EQ(log.Count("CrossPromoDialog is missing from the scene!"), 2);
}

// What an agent asks for on enabling and disabling, by its enable mode: the disable undoes the enable.
TEST_F(CrossPromoTest, AnAgentsEnableModeIsUndoneWhenItIsDisabled) {
    using Mode = RizuvEzarez::FrameworkAgent::StartMode;
    // Notes each request in the order it comes. Asked must be set before activation, since Show
    // and Hide write through it.
    struct Agent : RizuvEzarez::FrameworkAgent {
        std::string* Asked = nullptr;
        void Show() override {
            FrameworkAgent::Show();
            *Asked += "S";
        }
        void Hide() override {
            FrameworkAgent::Hide();
            *Asked += "H";
        }
    };
    struct Case {
        Mode EnableMode;
        const char* Asked; // on the first frame (start mode Nothing), then disabled, enabled, disabled
    };
    // Show gives S on the first frame, H when disabled, S when enabled again and H at the end;
    // Hide is its mirror image. A delayed show never gets to its S here, so only the hides of the
    // two disables remain.
    const Case cases[] = {
        {Mode::Nothing, ""}, {Mode::Show, "SHSH"}, {Mode::Hide, "HSHS"}, {Mode::ShowDelayed, "HH"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.EnableMode));
        std::string asked;
        auto* object = engine::GameObject::Create("Agent");
        object->SetActive(false);
        auto* agent = object->AddComponent<Agent>();
        agent->Asked = &asked;
        agent->_startMode = Mode::Nothing;
        agent->_enableMode = c.EnableMode;
        object->SetActive(true);
        Engine().RunFrames(1);
        object->SetActive(false);
        object->SetActive(true);
        object->SetActive(false);
        // Six seconds outlast the delay of about five, so a show that had survived a disable would
        // turn up in the string.
        Engine().RunFor(6, 0.1); // a delayed show was cancelled by each disable
        EXPECT_EQ(asked, c.Asked);
        engine::DestroyImmediate(object);
    }
}

TEST_F(CrossPromoTest, ADelayedShowComesAfterItsDelayUnlessHiddenFirst) {
    MakeServices();
    Facade().disableCrossPromo = true;
    auto make = [] {
        auto* object = engine::GameObject::Create("Agent");
        object->SetActive(false);
        object->AddComponent<RizuvEzarez::FrameworkAgentCrossPromo>()->_startMode =
            RizuvEzarez::FrameworkAgent::StartMode::ShowDelayed;
        object->SetActive(true);
        return object->GetComponent<RizuvEzarez::FrameworkAgentCrossPromo>();
    };
    auto* agent = make();
    Engine().RunFor(4.9, 0.1);
    EXPECT_EQ(log.Count("CrossPromoDialog is missing from the scene!"), 0);
    // The two runs bracket the delay: nothing after 4.9 seconds, one request after 5.2 in all.
    Engine().RunFor(0.3, 0.1);
    EXPECT_EQ(log.Count("CrossPromoDialog is missing from the scene!"), 1);

    auto* hidden = make();
    Engine().RunFor(1, 0.1);
    hidden->Hide();
    // The show would have been due about four seconds into this run; the hide must have cancelled
    // it for the count to stay at 2.
    Engine().RunFor(6, 0.1);
    EXPECT_EQ(log.Count("CrossPromoDialog is missing from the scene!"), 2); // the hide itself, no show
    (void)agent;
}

} // namespace
