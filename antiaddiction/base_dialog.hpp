#pragma once
// The base of every kit dialog and the kit's small view helpers.
//
// A dialog is built from a template hidden (alpha 0); show() fades it in
// over 0.2 s of real time; dismiss() fades it out (or not) and destroys it,
// once only. Fades run as routines on the kit canvas (AAKRoot), never on
// the game's scaled time, so a paused game does not stop them.
#include <functional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

namespace vxaddiction {

// A float from start to target over a duration; each step hands the new
// value to the change callback (none: nothing happens).
struct FloatTween {
    float startValue = 0;
    float targetValue = 0;
    float duration = 0;
    bool ignoreTimeScale = true;
    std::function<void(float)> onChange;
    void TweenValue(float percentage) const;
};

// Plays one tween at a time as a routine of its container (the kit canvas).
class TweenRunner {
public:
    void Init(eng::Component* container) { m_CoroutineContainer = container; }
    // No container: a warning and nothing else (no completion). A container
    // inactive in the scene: the end at once, with completion.
    void StartTween(FloatTween tween, std::function<void()> onComplete);
    void StopTween();

    eng::Ref<eng::Component> m_CoroutineContainer;
    eng::RoutineRef m_Tween;
};

class BaseDialog : public eng::Component {
public:
    eng::Ref<eng::Object> modelWaitPanel;  // nothing reads it
    TweenRunner m_TweenRunner;

    eng::CanvasGroup* CanvasGroup();
    bool IsDismissing() const { return m_IsDismissing; }

    virtual void show();
    void dismiss(bool withAnimation);
    void FadeInAsync(std::function<void()> onComplete);
    void FadeOutAsync(std::function<void()> onComplete);

protected:
    // After the base's creation step, before the dialog hides itself: find
    // the template's parts.
    virtual void on_dialog_created() {}
    // At the start of a dismissal (the dialog still stands).
    virtual void on_dismiss() {}

private:
    void on_create() final;
    void on_destroy() final;
    void Fade(float from, float to, std::function<void()> onComplete);

    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
    bool m_IsDismissing = false;
};

// Names the label of a button so the kit can set it.
class UIMarker : public eng::Component {
public:
    eng::Ref<eng::Text> m_Labeltext;
    void setText(const std::string& t);
};

// A tap on its object (through a Button on it) runs OnViewClicked.
class ViewClickListener : public eng::Component {
public:
    std::function<void()> OnViewClicked;
    void FireClick() {
        if (OnViewClicked) OnViewClicked();
    }

private:
    void on_create() override;
};

// "True"/"False", as the kit's logs spell flags.
inline const char* flag_text(bool b) { return b ? "True" : "False"; }

}  // namespace vxaddiction
