#pragma once
// Shows the decorated object's name (a level's number) in a label. The name is read once per change of
// the decorated object; names don't change while shown.
#include "engine/ui/Text.h"
#include "levels/DecorationDisplay.h"
#include "levels/IHaveDisplayName.h"

namespace pairpath {

class DisplayPublicNameBehaviour : public DecorationDisplay {
public:
    engine::Ref<engine::Text> Text;

protected:
    void Decorate(IDisplayObject* object) override {
        auto* named = dynamic_cast<IHaveDisplayName*>(object);
        if (!named) return;
        if (auto* label = Text.Get()) label->text = named->DisplayName();
    }
};

} // namespace pairpath
