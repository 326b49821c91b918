/*
 * Shows and hides an object by driving its canvas group's alpha and its active flag. Show and Hide
 * first kill the stored tween and record the target state in shown_, then either jump to the end
 * values or keep a new tween in tween_. FinishHide is the common end of both hide paths.
 */
#include "engine/ui/View.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tweens/Tweens.h"

namespace engine {

CanvasGroup* View::group() {
    CanvasGroup* g = GetComponent<CanvasGroup>();
    return g ? g : object()->AddComponent<CanvasGroup>();
}

bool View::isShown() const {
    // The recorded target wins over what is on screen: during a fade-out this is already false, so
    // Toggle shows the view again.
    if (shown_) return *shown_;
    CanvasGroup* g = GetComponent<CanvasGroup>();
    return object()->activeInTree() && (g == nullptr || g->alpha() > 0.f);
}

void View::Show(bool animated) {
    tween_.Kill();
    bool wasActive = object()->activeSelf();
    shown_ = true;
    CanvasGroup* g = group();
    object()->SetActive(true);
    g->blocksRaycasts = true;
    g->interactable = true;
    if (!animated || showSeconds <= 0.f) {
        g->setAlpha(1.f);
        object()->localScale = Vector3::one();
    } else {
        // A view caught halfway through a hide is still active, so it fades in from its present
        // alpha, say 0.4, without a jump to 0.
        if (!wasActive) g->setAlpha(0.f);
        TweenSequence s = Tweens::Sequence();
        s.Append(Tweens::Fade(g, 1.f, showSeconds).SetEase(Ease::Linear));
        if (showScaleFrom != 1.f) {
            object()->localScale = Vector3{showScaleFrom, showScaleFrom, showScaleFrom};
            s.Join(Tweens::Scale(object(), 1.f, showSeconds).SetEase(Ease::OutBack));
        }
        tween_ = s;
    }
    onShown.Invoke();
}

void View::Hide(bool animated) {
    tween_.Kill();
    shown_ = false;
    CanvasGroup* g = group();
    g->blocksRaycasts = false;
    if (!animated || hideSeconds <= 0.f || !object()->activeInTree()) {
        g->setAlpha(0.f);
        FinishHide();
        return;
    }
    Ref<View> self(this);
    tween_ = Tweens::Fade(g, 0.f, hideSeconds).SetEase(Ease::Linear).OnComplete([self] {
        if (View* v = self.get()) v->FinishHide();
    });
}

void View::Toggle(bool animated) {
    if (isShown()) {
        Hide(animated);
    } else {
        Show(animated);
    }
}

void View::FinishHide() {
    object()->SetActive(false);
    onHidden.Invoke();
}

}  // namespace engine
