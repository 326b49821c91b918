#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// One cell of a SnapScrollView: the view gives it an item index, the context that the view and
// all its cells share, an item to show and its position along the carousel (0 at one end of the
// visible stretch, 1 at the other).
template <class TItemData, class TContext>
class SnapScrollCell : public engine::Component {
public:
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    TContext* context() const { return context_; }
    void SetContext(TContext* context) { context_ = context; }
    bool IsVisible() const { return object()->activeSelf(); }
    virtual void SetVisible(bool visible) { object()->SetActive(visible); }

    virtual void UpdateContent(const TItemData& item) = 0;
    virtual void UpdatePosition(float position) = 0;

private:
    int index_ = -1;
    TContext* context_ = nullptr;
};
