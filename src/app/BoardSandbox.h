#pragma once
// The board sandbox: one board played on its own, with the star counter above it, for trying the board
// by hand and in screenshots. It builds a board of the chosen height from a packaged picture set, shifts
// the tiles by the chosen rule after every match (as the game player does), and starts a new board when
// the board is cleared or a bomb goes off. Keys: H shows a hint, T plays the board by itself, R deals a
// new board.
#include "board/BoardBehaviour.h"
#include "board/BoardRotateLogic.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/values/ObservableValue.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace pairpath {

class BoardSandbox : public engine::Component {
public:
    struct Options {
        int Height = 8;
        int Bombs = 0;
        BoardRotateLogic::RotateLogic Movement = BoardRotateLogic::RotateLogic::None;
        int PictureSet = 0;
    };

    // The values the board and its stars share; they live as long as the sandbox.
    Framework::Utility::ObservableValue<int> Stars{0};
    Framework::Utility::ObservableValue<int> MaxStars{0};
    Framework::Utility::ObservableValue<int> CurrentLevel{0};

    // The panel is resized to frame each new grid, margin ring included.
    void Configure(const Options& options, engine::Ref<BoardBehaviour> board,
                   engine::Ref<engine::Text> counter, engine::Ref<engine::Text> message,
                   engine::Ref<engine::RectTransform> panel);

    // Deals a new board.
    void NewBoard();
    BoardBehaviour* Board() const { return _board.Get(); }
    const std::vector<engine::Sprite>& Pictures() const { return _pictures; }
    engine::Color SetColor() const { return _setColor; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadPictures();
    BoardItem* MakeTile(engine::RectTransform& cell);
    void Matched();
    void Completed();
    void Exploded();
    void ShowCounter();
    void FramePanel();
    void Say(const std::string& text, float seconds = 2.0f);

    Options _options;
    engine::Ref<BoardBehaviour> _board;
    engine::Ref<engine::Text> _counter;
    engine::Ref<engine::Text> _message;
    engine::Ref<engine::RectTransform> _panel;
    std::vector<engine::Sprite> _pictures;
    engine::Color _setColor = engine::Color::White();
    BoardRotateLogic::DirectionSource _direction;
    std::unique_ptr<engine::CancellationTokenSource> _autoPlay;
    int _tilesMade = 0;
};

} // namespace pairpath
