/*
 * Each engine callback passes through one helper that appends a text entry, so recorders given the
 * same vector leave their entries in the order the calls came.
 */
#pragma once
// A component that writes every moment it receives into a shared journal, for order tests.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace testing_support {

class Recorder : public engine::Component {
public:
    // The journal is borrowed and must outlive the component, whose OnDestroy still writes to it.
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "")
        : _journal(journal), _tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // With tag "a" the entry reads "a.Awake"; without a tag it is just "Awake".
    void Note(const char* moment) { _journal->push_back(_tag.empty() ? moment : _tag + "." + moment); }
    std::vector<std::string>* _journal;
    std::string _tag;
};

} // namespace testing_support
