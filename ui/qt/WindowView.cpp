#include "ui/qt/WindowView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ui/Desktop.h"
#include "ui/qt/Appearance.h"
#include "ui/qt/ControlView.h"
#include "ui/qt/Cp1252.h"
#include "ui/qt/KeyLock.h"
#include "ui/qt/QtPlatform.h"
#include "ui/qt/VirtualKeys.h"
#include "ui/qt/WindowLayer.h"

namespace ardo::qtui {

WindowView::WindowView(QtPlatform& platform, ui::Desktop& desktop, ui::Window& window)
    : QWidget(nullptr, Qt::Window), platform_(platform), desktop_(desktop), window_(&window) {
    setObjectName(QString::fromStdString(window.Name()));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(WindowFont(Scale()));
    installEventFilter(this);
    for (const auto& control : window.Controls()) {
        controls_.push_back(std::make_unique<ControlView>(*this, *control));
    }
    // The tab order follows the controls' tab indexes.
    std::vector<ControlView*> order;
    for (const auto& view : controls_) {
        if (view->Widget() != nullptr && view->Model().tabIndex >= 0 &&
            view->Widget()->focusPolicy() != Qt::NoFocus) {
            order.push_back(view.get());
        }
    }
    std::stable_sort(order.begin(), order.end(), [](ControlView* a, ControlView* b) {
        return a->Model().tabIndex < b->Model().tabIndex;
    });
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
    }
}

WindowView::~WindowView() = default;

double WindowView::Scale() const {
    return platform_.Scale();
}

void WindowView::PlaceAsModel(const ui::Window& w) {
    const double scale = Scale();
    // The candidate cannot resize it: the layout inside is fixed.
    const QSize size(std::max(1, ToPixels(w.width, scale)), std::max(1, ToPixels(w.height, scale)));
    setFixedSize(size);
    QPoint at(ToPixels(w.left, scale), ToPixels(w.top, scale));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        at = KeepOnScreen(at, size, screen->availableGeometry());
    move(at);
    applied_.left = w.left;
    applied_.top = w.top;
    applied_.width = w.width;
    applied_.height = w.height;
    applied_.placed = true;
}

void WindowView::SetFrame(const ui::Window& w) {
    // A window without a caption has no title bar (the full-screen background); a window of
    // fixed size offers no maximise button.
    Qt::WindowFlags flags = Qt::Window;
    if (w.caption.empty()) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        if (w.state == ui::WindowState::Maximised)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
}

void WindowView::AllowMaximise() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QWidget* WindowView::WidgetOf(const ui::Control& control) const {
    for (const auto& view : controls_) {
        if (&view->Model() == &control)
            return view->Widget();
    }
    return nullptr;
}

void WindowView::Watch(QWidget* widget, ControlView* control) {
    // The widget and the inner widget that takes its mouse and keys; not its scroll bars.
    std::vector<QWidget*> parts{widget};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        parts.push_back(area->viewport());
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
        parts.push_back(combo->lineEdit());
    }
    for (QWidget* part : parts) {
        watched_[part] = control;
        part->installEventFilter(this);
    }
}

ControlView* WindowView::ControlFor(QObject* object) const {
    auto it = watched_.find(object);
    return it == watched_.end() ? nullptr : it->second;
}

bool WindowView::Sync() {
    if (window_ == nullptr)
        return false;
    const ui::Window& w = *window_;
    Applied& a = applied_;

    if (!a.backSet || w.back != a.back) {
        QPalette palette = this->palette();
        const QColor back = ToQColor(w.back, QPalette::Window);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Window, back);
        }
        setPalette(palette);
        setAutoFillBackground(true);
        a.back = w.back;
        a.backSet = true;
    }
    for (const auto& control : controls_)
        control->Sync();

    if (w.caption != a.caption || windowTitle().isEmpty()) {
        // A top-level widget with an empty title would show the program's name instead.
        setWindowTitle(w.caption.empty() ? QStringLiteral(" ") : DecodeCp1252(w.caption));
        a.caption = w.caption;
    }

    // The model's size is the window's outer size; the widget gets it as its client area,
    // so nothing the layout places inside is ever cut off.
    const bool moved = !a.placed || w.left != a.left || w.top != a.top;
    const bool sized = !a.placed || w.width != a.width || w.height != a.height;
    if (w.state == ui::WindowState::Normal && (moved || sized))
        PlaceAsModel(w);

    bool becameVisible = false;
    if (w.visible && !isVisible()) {
        if (!a.everShown) {
            SetFrame(w);
            // The background stays in the layer below the others (after the frame's flags).
            SetWindowLayer(*this, w);
        }
        if (w.state == ui::WindowState::Maximised) {
            AllowMaximise();
            showMaximized();
        } else {
            show();
        }
        if (!a.everShown)
            FocusFirstControl();
        a.everShown = true;
        becameVisible = true;
    } else if (!w.visible && isVisible()) {
        hide();
    } else if (isVisible() && w.state != a.state) {
        if (w.state == ui::WindowState::Maximised) {
            AllowMaximise();
            showMaximized();
        } else {
            showNormal();
            // Back from maximised: the model's place and size, not the one Qt remembers.
            PlaceAsModel(w);
        }
    }
    a.state = w.state;
    return becameVisible;
}

void WindowView::FocusFirstControl() {
    ControlView* first = nullptr;
    for (const auto& view : controls_) {
        QWidget* widget = view->Widget();
        if (widget == nullptr || view->Model().tabIndex < 0 || !widget->isEnabled() ||
            !widget->isVisibleTo(this) || widget->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (first == nullptr || view->Model().tabIndex < first->Model().tabIndex) {
            first = view.get();
        }
    }
    if (first != nullptr)
        first->Widget()->setFocus(Qt::OtherFocusReason);
}

void WindowView::Detach() {
    for (const auto& control : controls_)
        control->StopTimer();
    window_ = nullptr;
    hide();
    deleteLater();
}

void WindowView::Close() {
    for (const auto& control : controls_)
        control->StopTimer();
    window_ = nullptr;
    hide();
}

void WindowView::Act(const std::function<bool(ui::Desktop&, ui::Window&)>& action) {
    if (window_ == nullptr || platform_.Ended() || desktop_.Busy())
        return;
    const bool done = action(desktop_, *window_);
    // The window may be gone now (this view is then deleted later); the platform is not.
    if (!done && !platform_.Ended()) {
        // Refused: the widgets show what the user did; set them all from the model again.
        for (const auto& control : controls_)
            control->Invalidate();
        platform_.Refresh();
    }
}

void WindowView::Tick(ui::Control& timer) {
    if (window_ != nullptr && !platform_.Ended())
        desktop_.Tick(*window_, timer);
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            return HandleKey(watched, event);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return HandleMouse(watched, event);
        default:
            return false;
    }
}

bool WindowView::HandleKey(QObject* watched, QEvent* event) {
    // A key event passes up from the focus widget to its parents; it is the control's (or
    // the window's) key-down only where it was first delivered. Without a focus widget (a
    // window that is not active) a key sent to a control that does not take it, such as a
    // read-only box, comes up to the window again: it stays that control's key-down.
    const auto* key = static_cast<QKeyEvent*>(event);
    QWidget* focus = QApplication::focusWidget();
    ControlView* control = nullptr;
    bool passedUp = false;
    if (watched != (focus != nullptr ? static_cast<QObject*>(focus) : this)) {
        if (ControlView* offered = watched != this ? ControlFor(watched) : nullptr)
            offeredKey_ = {event, key->timestamp(), key->key(), offered};
        return false;
    }
    if (watched == this && offeredKey_.event == event &&
        offeredKey_.timestamp == key->timestamp() && offeredKey_.key == key->key()) {
        control = offeredKey_.control;
        passedUp = true;
    } else {
        control = ControlFor(watched);
    }
    offeredKey_ = {};
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && PressDefault(watched))
        return true;
    // Tab moves the focus between controls; like the window system's dialog keys it is
    // no key-down event of a control or window.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    ui::Control* model = control != nullptr ? &control->Model() : nullptr;
    const KeyLock lock(window_, model);
    if (lock.Ignores(*key))
        return true;
    const int code = VirtualKeyCode(key->key(), key->modifiers());
    if (code == 0)
        return lock.Holds() || passedUp;
    const int shift = ShiftMask(key->key(), key->modifiers());
    Act([model, code, shift](ui::Desktop& d, ui::Window& w) {
        return d.KeyDown(w, model, code, shift);
    });
    // The key goes on to the widget unless the keyboard lock holds or the control has had it.
    return lock.Holds() || passedUp;
}

bool WindowView::PressDefault(QObject* watched) {
    if (window_ == nullptr || qobject_cast<QPushButton*>(watched) != nullptr ||
        qobject_cast<QPlainTextEdit*>(watched) != nullptr) {
        return false;
    }
    for (const auto& view : controls_) {
        ui::Control* model = &view->Model();
        if (model->kind == ui::ControlKind::Button && model->isDefault) {
            // Like a click on it: refused while it is hidden or disabled.
            Act([model](ui::Desktop& d, ui::Window& w) { return d.Click(w, model); });
            return true;
        }
    }
    return false;
}

bool WindowView::HandleMouse(QObject* watched, QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    ControlView* control = ControlFor(watched);
    if (control == nullptr && watched != this)
        return false;
    const bool takes = control != nullptr && control->TakesMouse();
    if (mouse->button() != Qt::LeftButton)
        return takes;

    // An event that the inner widget of a control (a viewport) leaves passes to the control
    // itself: `pressed_` makes one click of it.
    const void* target = control != nullptr ? static_cast<const void*>(control) : this;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (pressed_ == target)
                break;
            pressed_ = target;
            if (event->spontaneous())
                platform_.UserRaised(*this);
            break;
        case QEvent::MouseButtonDblClick:
            pressed_ = nullptr;  // no click when the button goes up again
            if (doubled_ == target && doubledAt_ == mouse->timestamp())
                break;  // passed on
            doubled_ = target;
            doubledAt_ = mouse->timestamp();
            if (control != nullptr && control->ClicksOnMouse()) {
                ui::Control* model = &control->Model();
                Act([model](ui::Desktop& d, ui::Window& w) { return d.DoubleClick(w, *model); });
            }
            break;
        case QEvent::MouseButtonRelease: {
            if (pressed_ != target)
                break;
            pressed_ = nullptr;
            QWidget* area = control != nullptr ? control->Widget() : this;
            const QPoint at = area->mapFromGlobal(mouse->globalPosition().toPoint());
            if (!area->rect().contains(at))
                break;
            if (control == nullptr) {
                Act([](ui::Desktop& d, ui::Window& w) { return d.Click(w, nullptr); });
            } else if (control->ClicksOnMouse()) {
                ui::Control* model = &control->Model();
                Act([model](ui::Desktop& d, ui::Window& w) { return d.Click(w, model); });
            }
            break;
        }
        default:
            break;
    }
    return takes;
}

void WindowView::closeEvent(QCloseEvent* event) {
    // The model decides whether the window goes.
    event->ignore();
    Act([](ui::Desktop& d, ui::Window& w) { return d.Close(w); });
}

}  // namespace ardo::qtui
