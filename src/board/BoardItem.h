#pragma once
// One tile of the board: a picture on a tinted background with a selection border, as a scene component
// on the tile's object. The board model reads only Identifier (which tiles match) and IsFree (the tile has
// been matched: it stays in its cell, shrunk to nothing, and lines may pass through the cell). Changing
// either, or destroying the tile, is noted in the changes of the grid its cell is in.
//
// A tap raises Clicked only while the tile is live and the component enabled. Every animation of the
// tile is a tween of its transform, so "the tile's running tweens" are the transform's; a new picture
// change, shrink or pulse first jumps the running ones to their end. Tweens die with the tile.
#include "board/GridChanges.h"
#include "board/GridPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/IPointerDownHandler.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Image;
}

namespace pairpath {

class BoardSocket;

class BoardItem : public engine::Component, public engine::IPointerDownHandler {
public:
    // What the tile's template wires up.
    struct Setup {
        engine::Ref<engine::Image> Border;     // shown while selected
        engine::Ref<engine::Image> Image;      // the picture
        engine::Ref<engine::Image> Background; // tinted with the picture set's colour
        float UpdateImageDelay = 2;            // seconds before an animated picture change, when delayed
    };

    engine::Event<BoardItem*> Clicked;
    ~BoardItem() override;

    // Tiles match when their identifiers are equal; two absent identifiers count as equal. A reshuffle
    // deals every tile's identifier, so noting one costs a couple of stores.
    const std::optional<int>& Identifier() const { return _identifier; }
    void SetIdentifier(const std::optional<int>& identifier) {
        if (identifier != _identifier) {
            _identifier = identifier;
            if (_changes) {
                _changes->NoteIdentifier(_cell);
            }
        }
    }
    // Set by the board controller once the tile has been matched; SetFree() only animates.
    bool IsFree() const { return _isFree; }
    void SetIsFree(bool isFree) {
        if (isFree != _isFree) {
            _isFree = isFree;
            NoteChange();
        }
    }
    // The picture for an identifier; set by the board controller with the level's picture set.
    std::function<engine::Sprite(int)> ImageUpdater;

    void Configure(const Setup& setup);

    // A tap on the tile: raises Clicked when enabled and live.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Shrinks the tile away over half a second (after finishing its running tweens).
    virtual void SetFree();
    // Brings it back to full size over half a second.
    virtual void SetUnFree();

    void SetSelected(bool isSelected);
    bool IsSelected() const;
    // Shows the picture ImageUpdater gives for Identifier, at once or by shrinking out and back in, the
    // shrink starting after UpdateImageDelay seconds when delayed. Throws std::logic_error
    // "Identifier was not assigned!" without an identifier.
    void UpdateImageFromIdentifier(bool animate, bool delayAnimation);
    // Two pulses down to 0.8 and back, ending at full size.
    void ShowHint();
    void SetColor(engine::Color color);

    // The picture shown now.
    const engine::Sprite& Picture() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    // The pop-in of a new tile; a bomb tile has its own creation step instead.
    virtual void OnCreated();

private:
    friend class BoardSocket;
    void ShowPicture(const engine::Sprite& picture);
    // A cell that no longer holds the tile only gets read again for nothing.
    void NoteChange() const {
        if (_changes) {
            _changes->Note(_cell);
        }
    }

    std::optional<int> _identifier;
    bool _isFree = false;
    engine::Ref<BoardSocket> _holder; // the cell that last took the tile
    // The holder's, as it took the tile or joined a grid.
    std::shared_ptr<GridChanges> _changes;
    GridPoint _cell;

    engine::Ref<engine::Image> _border;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Image> _bgImage;
    float _updateImageDelay = 2;
    engine::Sprite _picture;
};

} // namespace pairpath
