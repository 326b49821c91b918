#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Label;
class Object;
class RichLabel;
class ScrollView;
}  // namespace engine

// A scroll list that shows any number of rows with a fixed pool of row views (as many as fit the
// viewport plus four). Row k always sits in pool slot k mod pool size, so the pool covers the rows
// from the leading one on; while scrolling, the view that leaves one end is moved to the other end
// and refilled, at most one a frame. Each view's parts are looked up once, when it is made, and
// handed to the fill callbacks, so a fill never searches the view.
class RowCacheScrollList : public engine::Component, public engine::PointerReceiver {
public:
    enum class Direction { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    using HeightItem = std::function<int(int)>;
    using WidthtItem = std::function<int(int)>;  // same shape, not used

    // A row-size event: with several handlers the last one's result counts.
    class SizeEvent {
    public:
        int Add(HeightItem handler);
        void Remove(int id);
        bool empty() const { return handlers_.empty(); }
        std::optional<int> Invoke(int index) const;

    private:
        std::vector<std::pair<int, HeightItem>> handlers_;
        int nextId_ = 1;
    };

    using Images = std::vector<engine::Ref<engine::Image>>;
    using Labels = std::vector<engine::Ref<engine::Label>>;
    using RichLabels = std::vector<engine::Ref<engine::RichLabel>>;
    using Buttons = std::vector<engine::Ref<engine::Button>>;
    using CanvasGroups = std::vector<engine::Ref<engine::CanvasGroup>>;
    using Animators = std::vector<engine::Ref<engine::Animator>>;

    // Limits on what a caller may ask of the list.
    static constexpr int kMaxRows = 1'000'000;
    static constexpr int kMaxRowSize = 100'000;
    static constexpr int kMaxViews = 256;

    static constexpr int UPDATE_TIME_DIFF = 500;  // ms between two animated scrolls
    static constexpr float SCROLL_SPEED = 50.f;
    static constexpr float SCROLL_DURATION = 0.25f;

    RowCacheScrollList();

    SizeEvent OnHeight;
    SizeEvent OnWidth;
    engine::UiEvent<int, engine::Object*, const Images&, const Labels&, const Buttons&, const CanvasGroups&,
                    const Animators&>
        OnFill;
    engine::UiEvent<int, engine::Object*, const RichLabels&> OnFillTmp;
    engine::UiEvent<Direction> OnPull;
    engine::ObjectTemplate Prefab;
    int TopPadding = 10;
    int BottomPadding = 10;
    int LeftPadding = 10;
    int RightPadding = 10;
    int ItemSpacing = 2;
    std::string TopPullLabel = "Pull to refresh";
    std::string TopReleaseLabel = "Release to load";
    std::string BottomPullLabel = "Pull to refresh";
    std::string BottomReleaseLabel = "Release to load";
    std::string LeftPullLabel = "Pull to refresh";
    std::string LeftReleaseLabel = "Release to load";
    std::string RightPullLabel = "Pull to refresh";
    std::string RightReleaseLabel = "Release to load";
    bool IsPullTop = true;
    bool IsPullBottom = true;
    bool IsPullLeft = true;
    bool IsPullRight = true;
    float PullValue = 1.5f;
    float LabelOffset = 85.f;
    engine::Ref<engine::Label> TopLabel;
    engine::Ref<engine::Label> BottomLabel;
    engine::Ref<engine::Label> LeftLabel;
    engine::Ref<engine::Label> RightLabel;
    int Type = 0;  // 0 vertical, anything else horizontal

    void InitData(int count);
    void UpdateVisible();
    void ApplyDataTo(int count, int newCount, Direction direction);
    void MoveToSide(Direction direction);
    void RecycleAll();
    void Recycle(int index);
    void RefreshViews();
    void OnDrop(engine::PointerEventData& eventData) override;

    // For tests and tools.
    int count() const { return _count; }
    int poolSize() const { return static_cast<int>(_views.size()); }
    int previousPosition() const { return _previousPosition; }
    const std::vector<engine::Ref<engine::Object>>& views() const { return _views; }
    engine::UiRect* content() const { return _content.get(); }
    bool isVertical() const { return Type == 0; }

protected:
    void OnFrame() override;

private:
    engine::Task InitDataTask(int count);
    engine::Task MoveToSideTask(Direction direction);
    void SetUp();
    void CreatePullLabels();
    engine::Label* CreatePullLabel(const std::string& name, const std::string& text, engine::Vector2 pivot,
                                   engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                   engine::Vector2 offsetMin, engine::Vector2 offsetMax);
    // Sizes and positions of `count` rows; returns the content's size along the list's axis.
    float ComputeLayout(int count);
    bool CreatePool();
    void DestroyPool();
    // Places, sizes, names and fills the view in `slot` for `row`.
    void ShowRow(int slot, int row);
    void Fill(int slot, int row);
    void SetContentSize(float size);
    float ContentOffset() const;  // along the axis, growing as the list scrolls on
    void SetContentOffset(float offset);
    void LayOutWindow();
    void OnScrollChanged();
    void RecycleStep();

    engine::Ref<engine::ScrollView> _scroll;
    engine::Ref<engine::UiRect> _content;
    engine::UiRect::Rect _container;
    std::vector<engine::Ref<engine::UiRect>> _rects;
    std::vector<engine::Ref<engine::Object>> _views;
    std::vector<Images> _viewsImage;
    std::vector<Labels> _viewsText;
    std::vector<RichLabels> _viewsTmp;
    std::vector<Buttons> _viewsButton;
    std::vector<CanvasGroups> _viewsCanvasGroup;
    std::vector<Animators> _viewsAnimator;
    bool _isCanLoadUp = false;
    bool _isCanLoadDown = false;
    bool _isCanLoadLeft = false;
    bool _isCanLoadRight = false;
    int _previousPosition = -1;
    int _count = 0;
    // Row index to size and offset; rows are 0..count-1, so vectors serve as the maps.
    std::vector<int> _heights;
    std::vector<int> _widths;
    std::vector<float> _positions;
    std::optional<int64_t> _lastMoveTime;  // unscaled engine time, ns
    float _previousScrollPosition = 0.f;
    int _saveStepPosition = -1;
    bool _IsAutoLayoutInit = false;
    engine::EndOfFrame _eof;
};
