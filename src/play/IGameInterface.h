#pragma once
// What level play and the screens tell the services facade, and the few answers they need from it (the
// highest unlocked level, review, configuration values). Level play calls the facade only through this
// interface, so it never depends on the services layer above it; the facade (services/GameInterface)
// registers itself here while it lives. Current() is null when the game runs without services (a
// developer scene, a test): callers then skip their reports.
#include <string>

namespace pairpath {

class IGameInterface {
public:
    virtual ~IGameInterface() = default;

    // Levels count from 1 here: the catalogue position + 1.
    virtual void LevelStarted(int iLevelNum) = 0;
    virtual void LevelStarted(int iLevelNum, const std::string& _category) = 0;
    virtual void LevelCompleted(int iLevelNum) = 0;
    virtual void LevelCompleted(int iLevelNum, const std::string& _category) = 0;
    virtual void LevelRestarted(int iLevelNum) = 0;
    virtual void LevelRestarted(int iLevelNum, const std::string& _category) = 0;
    virtual void LevelAborted() = 0;
    virtual void NextLevel(int iNextLevel, bool flag) = 0;
    virtual void NextLevel(int iNextLevel, const std::string& _category, bool flag) = 0;
    virtual int GetHighestUnlockedLevel() = 0;
    virtual int GetHighestUnlockedLevel(const std::string& _category) = 0;
    virtual bool IsLevelUnlocked(int iLevelNum) = 0;
    virtual bool IsLevelUnlocked(int iLevelNum, const std::string& _category) = 0;

    virtual void HomeScreenEnter() = 0;
    virtual void LevelSelectEnter() = 0;
    virtual void PlayButtonPressed() = 0;
    virtual void CustomAnalyticsLogEvent(const std::string& sEventName) = 0;
    virtual void CustomAnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                                         const std::string& sParamValue) = 0;
    virtual void CustomAnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                                         int iParamValue) = 0;

    virtual int GetConfigInt(const std::string& sParamName, int iDefaultValue) = 0;
    virtual std::string GetConfigStr(const std::string& sParamName, const std::string& sDefaultValue) = 0;
    virtual void RequestReview() = 0;
    virtual bool IsReviewAvailable() = 0;
    virtual void OpenPrivacy() = 0;
    virtual void OpenEula() = 0;

    static IGameInterface* Current() { return _current; }

protected:
    // The facade registers itself when it becomes the instance and clears itself when it goes.
    static void SetCurrent(IGameInterface* facade) { _current = facade; }

private:
    static inline IGameInterface* _current = nullptr;
};

} // namespace pairpath
