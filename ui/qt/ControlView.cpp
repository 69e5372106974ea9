/*
 * Creates and updates the Qt widget, or the timer, that stands for one control of a window model,
 * and passes user actions to the desktop through the owning WindowView's Act. Create, run from the
 * constructor, picks a widget by the control's kind, parents it to the owner, hides it and hands
 * it to Watch. Sync then pushes the model's state, comparing each property with the Applied record
 * so that only changes reach the widget. syncing_ is set across Sync so that the widget signals
 * Sync provokes are not passed on as typing or choosing.
 */
#include "ui/qt/ControlView.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "data/Figure.h"
#include "ui/Desktop.h"
#include "ui/qt/AccessibleNames.h"
#include "ui/qt/Appearance.h"
#include "ui/qt/Cp1252.h"
#include "ui/qt/ShownText.h"
#include "ui/qt/WindowView.h"

namespace ardo::qtui {
namespace {

// Text always sits at the top; Left, and any value the switch doesn't list, puts it on the left.
Qt::Alignment LabelAlignment(ui::Alignment alignment) {
    switch (alignment) {
        case ui::Alignment::Centre:
            return Qt::AlignHCenter | Qt::AlignTop;
        case ui::Alignment::Right:
            return Qt::AlignRight | Qt::AlignTop;
        case ui::Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

using ui::ControlKind;

// A box taller than this many lines of its font, plus its frame, shows several lines.
constexpr double kMultiLineThreshold = 1.5;
// Scaled by the owner's scale in CreateTextBox, together with the line spacing, to decide between
// one line and several.
constexpr int kBoxFrame = 6;  // pixels at scale 1
// Pixels between the frame of a text box and its text.
constexpr int kTextMargin = 2;

// A progress bar's widget counts hundredths of a percent, so a fraction of a percent shows.
constexpr int kProgressSteps = 10000;
int ProgressSteps(float percent) {
    // Clamped to 0..100 first: 42.375 gives lround(4237.5) = 4238 steps, 150 gives 10000 and a
    // negative value gives 0.
    return static_cast<int>(std::lround(std::clamp(percent, 0.0f, 100.0f) * 100));
}

QPixmap ToPixmap(const data::Picture& picture) {
    // Negative sizes count as 0, and a buffer shorter than three bytes a pixel (24 bytes for 4x2)
    // gives a null pixmap.
    const auto w = static_cast<size_t>(std::max(0, picture.widthPx));
    const auto h = static_cast<size_t>(std::max(0, picture.heightPx));
    if (w == 0 || h == 0 || picture.rgb.size() < w * h * 3)
        return QPixmap();
    // This QImage constructor uses the model's buffer in place, with rows packed at w * 3 bytes;
    // copy() gives the pixmap pixels of its own.
    QImage image(picture.rgb.data(), static_cast<int>(w), static_cast<int>(h),
                 static_cast<qsizetype>(w * 3), QImage::Format_RGB888);
    return QPixmap::fromImage(image.copy());
}

void SetRoleColours(QWidget* widget, QPalette::ColorRole backRole, const QColor& back,
                    QPalette::ColorRole foreRole, const QColor& fore) {
    QPalette palette = widget->palette();
    // Both roles are set for Active and Inactive, so the colours hold whether or not the window
    // has focus; Disabled gets only the background, so a disabled control keeps the style's greyed
    // text.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, backRole, back);
        palette.setColor(group, foreRole, fore);
    }
    palette.setColor(QPalette::Disabled, backRole, back);
    widget->setPalette(palette);
}

}  // namespace

// Create runs here, so the widget exists, hidden, before the first Sync.
ControlView::ControlView(WindowView& owner, ui::Control& control)
    : owner_(owner), control_(control) {
    Create();
}

// Only the timer is stopped here; the widget and the timer are parented to owner_ and are not
// deleted by this destructor.
ControlView::~ControlView() {
    StopTimer();
}

// Text boxes are listed here but not in TakesMouse: their click counts as the control's, yet the
// widget keeps the mouse for itself.
bool ControlView::ClicksOnMouse() const {
    switch (control_.kind) {
        case ControlKind::Label:
        case ControlKind::TextBox:
        case ControlKind::RichTextBox:
        case ControlKind::PictureBox:
        case ControlKind::Image:
        case ControlKind::ProgressBar:
            return true;
        default:
            return false;
    }
}

bool ControlView::TakesMouse() const {
    switch (control_.kind) {
        case ControlKind::Label:
        case ControlKind::PictureBox:
        case ControlKind::Image:
        case ControlKind::ProgressBar:
            return true;
        default:
            return false;
    }
}

// A timer returns early from its case: it has no widget, so widget_ stays null and the naming,
// hiding, pointer and Watch steps below are skipped.
void ControlView::Create() {
    switch (control_.kind) {
        case ControlKind::Label:
            widget_ = CreateLabel();
            break;
        case ControlKind::Button:
            widget_ = CreateButton();
            break;
        case ControlKind::TextBox:
            widget_ = CreateTextBox();
            break;
        case ControlKind::RichTextBox:
            widget_ = CreateRichTextBox();
            break;
        case ControlKind::ComboBox:
            widget_ = CreateComboBox();
            break;
        case ControlKind::ListBox:
            widget_ = CreateListBox();
            break;
        case ControlKind::PictureBox:
        case ControlKind::Image:
            widget_ = CreatePicture();
            break;
        case ControlKind::ProgressBar:
            widget_ = CreateProgressBar();
            break;
        case ControlKind::Line:
            widget_ = CreateLine();
            break;
        case ControlKind::Timer:
            CreateTimer();
            return;
    }
    widget_->setObjectName(QString::fromStdString(control_.Ref()));
    widget_->setAccessibleName(AccessibleName(owner_.Model()->Name(), control_));
    // Mouse events on a control never reach the window's free area.
    widget_->setAttribute(Qt::WA_NoMousePropagation);
    // Hidden until the first Sync applies the model's visible flag, which comes after geometry,
    // text and colours are set.
    widget_->hide();
    SetPointer();
    owner_.Watch(widget_, this);
}

QWidget* ControlView::CreateLabel() {
    auto* label = new QLabel(&owner_);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(LabelAlignment(control_.alignment));
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    return label;
}

QWidget* ControlView::CreateButton() {
    auto* button = new QPushButton(&owner_);
    // Not auto-default, so focusing the button doesn't make it the one that Enter presses.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        owner_.Act([this](ui::Desktop& d, ui::Window& w) { return d.Click(w, &control_); });
    });
    return button;
}

QWidget* ControlView::CreateTextBox() {
    const QFontMetrics metrics(owner_.font());
    const double frame = kBoxFrame * owner_.Scale();
    // Decided once, from the window's font rather than the control's: at scale 1 with a 14-pixel
    // line spacing the threshold is 1.5 * 14 + 6 = 27 pixels, so 495 twips (33 pixels) gives a box
    // of several lines and 285 twips (19 pixels) a single line. A later change of height keeps the
    // widget chosen here.
    multiLine_ = ToPixels(control_.height, owner_.Scale()) >
                 kMultiLineThreshold * metrics.lineSpacing() + frame;
    if (!multiLine_) {
        auto* edit = new QLineEdit(&owner_);
        edit->setReadOnly(control_.locked);
        // textEdited comes only from the user's edits; the syncing_ check guards it as well.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
            if (!syncing_)
                Typed(EncodeCp1252(text));
        });
        return edit;
    }
    auto* box = new QPlainTextEdit(&owner_);
    // A text box has no scroll bars; the keys and the wheel still scroll it.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->document()->setDocumentMargin(kTextMargin);
    box->setTabChangesFocus(true);
    box->setReadOnly(control_.locked);
    // textChanged also fires when SyncText sets the text, so the syncing_ check is what keeps
    // Sync's own writes from reaching Typed.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [this, box] {
        if (!syncing_)
            Typed(FromLines(box->toPlainText()));
    });
    return box;
}

QWidget* ControlView::CreateRichTextBox() {
    auto* box = new QTextEdit(&owner_);
    // Read-only with no text interaction, yet StrongFocus lets it take focus, so it can be reached
    // and scrolled from the keyboard.
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->document()->setDocumentMargin(kTextMargin);
    return box;
}

QWidget* ControlView::CreateComboBox() {
    auto* combo = new QComboBox(&owner_);
    // Editable, but NoInsert keeps Enter from adding the typed text as an item, and without a
    // completer typing is not completed from the items.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMaxVisibleItems(8);
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [this](const QString& text) {
        if (!syncing_)
            Typed(EncodeCp1252(text));
    });
    // Queued: the handler may refill this very box.
    QObject::connect(
        combo, &QComboBox::activated, combo,
        [this](int index) {
            if (syncing_)
                return;
            owner_.Act([this, index](ui::Desktop& d, ui::Window& w) {
                return d.Choose(w, control_, index);
            });
        },
        Qt::QueuedConnection);
    return combo;
}

QWidget* ControlView::CreateListBox() {
    auto* list = new QListWidget(&owner_);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    // The selection signal comes while the view is still changing; the handler (which may
    // refill the list) runs once it has settled.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this, list](int row) {
        // Checked when the signal fires, so rows set by SyncItems while syncing_ is set are
        // dropped before anything is queued; row -1, as when the list is cleared, is no choice.
        if (syncing_ || row < 0)
            return;
        QMetaObject::invokeMethod(
            list,
            [this, row] {
                owner_.Act([this, row](ui::Desktop& d, ui::Window& w) {
                    return d.Choose(w, control_, row);
                });
            },
            Qt::QueuedConnection);
    });
    QObject::connect(
        list, &QListWidget::itemDoubleClicked, list,
        [this](QListWidgetItem*) {
            owner_.Act(
                [this](ui::Desktop& d, ui::Window& w) { return d.DoubleClick(w, control_); });
        },
        Qt::QueuedConnection);
    return list;
}

QWidget* ControlView::CreatePicture() {
    auto* label = new QLabel(&owner_);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // An image control has no background of its own.
    label->setAutoFillBackground(control_.kind == ControlKind::PictureBox);
    return label;
}

QWidget* ControlView::CreateProgressBar() {
    auto* bar = new QProgressBar(&owner_);
    // Only until the first Sync, which widens the range to kProgressSteps.
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    return bar;
}

QWidget* ControlView::CreateLine() {
    auto* line = new QWidget(&owner_);
    line->setAutoFillBackground(true);
    // A line takes no mouse events; clicks go to whatever lies under it.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

void ControlView::CreateTimer() {
    timer_ = new QTimer(&owner_);
    // Precise: the exam clock counts ticks, so they must keep their cadence.
    timer_->setTimerType(Qt::PreciseTimer);
    // Each timeout hands this control to the owner's Tick.
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { owner_.Tick(control_); });
}

void ControlView::SetPointer() {
    // A box draws its text (and takes the pointer) on its viewport.
    QWidget* surface = widget_;
    // QPlainTextEdit, QTextEdit and QListWidget are scroll areas and draw on their viewport, so
    // the pointer goes there; other widgets take it directly.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_))
        surface = area->viewport();
    // The hand wins over the arrow when a control is both hand-pointed and locked; with neither,
    // the widget keeps its own pointer.
    if (control_.handPointer) {
        surface->setCursor(Qt::PointingHandCursor);
    } else if (control_.locked) {
        surface->setCursor(Qt::ArrowCursor);  // nothing to type here
    }
}

void ControlView::Typed(const std::string& bytes) {
    // If the model keeps these bytes, the next SyncText finds its text equal to applied_.text and
    // leaves the widget alone, so the text and cursor are not rewritten under the user's typing.
    applied_.text = bytes;  // the widget shows it already
    owner_.Act([this, bytes](ui::Desktop& d, ui::Window& w) { return d.Type(w, control_, bytes); });
}

void ControlView::StopTimer() {
    if (timer_ != nullptr)
        timer_->stop();
    // Marked stopped, so a later SyncTimer starts it again if the model still has it enabled with
    // an interval.
    applied_.timerRunning = false;
}

void ControlView::Sync() {
    // A timer has no widget, so the interval and the enabled flag are all there is to apply.
    if (timer_ != nullptr) {
        SyncTimer();
        return;
    }
    syncing_ = true;
    const ui::Control& c = control_;
    const bool first = !applied_.valid;

    // SyncItems goes before SyncText: refilling or selecting in a combo replaces its edit text,
    // and SyncItems then forces the text back, after which SyncText finds it current and skips.
    SyncItems();
    SyncText();
    SyncColours();
    SyncPicture();

    if (c.kind == ControlKind::ProgressBar && (first || c.value != applied_.value)) {
        // Drawn from the model's fractional value: the bar counts hundredths of a percent.
        auto* bar = static_cast<QProgressBar*>(widget_);
        // The range is widened only on the first Sync; 37.5 percent then shows as 3750 of 10000.
        if (first)
            bar->setRange(0, kProgressSteps);
        bar->setValue(ProgressSteps(c.value));
        applied_.value = c.value;
    }
    if (first || c.bold != applied_.bold || c.fontSize != applied_.fontSize) {
        QFont font = WindowFont(owner_.Scale(), c.fontSize);
        font.setBold(c.bold);
        widget_->setFont(font);
        applied_.bold = c.bold;
        applied_.fontSize = c.fontSize;
    }
    QRect geometry = ToPixelRect(c.left, c.top, c.width, c.height, owner_.Scale());
    if (c.kind == ControlKind::Line) {
        // A line is drawn one pixel wide along its longer side.
        geometry.setWidth(std::max(1, geometry.width()));
        geometry.setHeight(std::max(1, geometry.height()));
    }
    if (first || geometry != applied_.geometry) {
        widget_->setGeometry(geometry);
        applied_.geometry = geometry;
    }
    if (first || c.enabled != applied_.enabled) {
        widget_->setEnabled(c.enabled);
        applied_.enabled = c.enabled;
    }
    if (first || c.visible != applied_.visible) {
        // Visibility comes last, so a widget first appears with its final geometry, text and
        // colours.
        widget_->setVisible(c.visible);
        applied_.visible = c.visible;
    }
    applied_.valid = true;
    syncing_ = false;
}

void ControlView::SyncItems() {
    const ui::Control& c = control_;
    auto* list = qobject_cast<QListWidget*>(widget_);
    auto* combo = qobject_cast<QComboBox*>(widget_);
    if (list == nullptr && combo == nullptr)
        return;
    // The whole list is compared, so a change to any item refills the widget.
    const bool itemsChanged = !applied_.valid || c.items != applied_.items;
    if (itemsChanged) {
        QStringList entries;
        entries.reserve(static_cast<qsizetype>(c.items.size()));
        for (const std::string& item : c.items)
            entries.append(ShownText(item));
        if (list != nullptr) {
            list->clear();
            list->addItems(entries);
        } else {
            combo->clear();
            combo->addItems(entries);
        }
        applied_.items = c.items;
    }
    // After a refill the selection is always applied again, since clear() dropped it.
    if (!itemsChanged && c.selected == applied_.selected)
        return;
    const int count = static_cast<int>(c.items.size());
    // A selection outside the items becomes -1 in the widget: selected 5 with 3 items clears it,
    // while applied_ keeps 5.
    const int selected = c.selected >= 0 && c.selected < count ? c.selected : -1;
    if (list != nullptr) {
        list->setCurrentRow(selected);
        if (selected >= 0) {
            // The chosen row is scrolled into view.
            list->scrollToItem(list->item(selected));
        } else {
            list->clearSelection();
        }
    } else {
        combo->setCurrentIndex(selected);
        SyncText(true);  // selecting replaced the edit text
    }
    applied_.selected = c.selected;
}

void ControlView::SyncText(bool force) {
    const ui::Control& c = control_;
    // force lets SyncItems rewrite a combo's text even when the model's text hasn't changed.
    if (!force && applied_.valid && c.text == applied_.text)
        return;
    switch (c.kind) {
        case ControlKind::Label:
            SetShownText(*static_cast<QLabel*>(widget_), c.text);
            break;
        case ControlKind::Button:
            static_cast<QPushButton*>(widget_)->setText(DecodeCp1252(c.text));
            break;
        case ControlKind::TextBox:
            if (multiLine_) {
                SetShownText(*static_cast<QPlainTextEdit*>(widget_), c.text);
            } else {
                // Cursor at 0, so a long text shows from its start rather than its end.
                static_cast<QLineEdit*>(widget_)->setText(ShownText(c.text));
                static_cast<QLineEdit*>(widget_)->setCursorPosition(0);
            }
            break;
        case ControlKind::RichTextBox:
            SetShownText(*static_cast<QTextEdit*>(widget_), c.text);
            break;
        case ControlKind::ComboBox:
            static_cast<QComboBox*>(widget_)->setEditText(ShownText(c.text));
            static_cast<QComboBox*>(widget_)->lineEdit()->setCursorPosition(0);
            break;
        default:
            break;
    }
    applied_.text = c.text;
}

void ControlView::SyncColours() {
    const ui::Control& c = control_;
    if (applied_.valid && c.fore == applied_.fore && c.back == applied_.back)
        return;
    switch (c.kind) {
        case ControlKind::Label:
        case ControlKind::PictureBox:
        case ControlKind::Image:
            SetRoleColours(widget_, QPalette::Window, ToQColor(c.back, QPalette::Window),
                           QPalette::WindowText, ToQColor(c.fore, QPalette::Window));
            break;
        case ControlKind::Line:
            // A line is its filled background (see CreateLine), so the fore colour fills it.
            SetRoleColours(widget_, QPalette::Window, ToQColor(c.fore, QPalette::WindowText),
                           QPalette::WindowText, ToQColor(c.fore, QPalette::WindowText));
            break;
        case ControlKind::Button:
            // Only an RGB back colour is applied; otherwise the button keeps its palette's own
            // Button colour, so the style's face stays.
            if (c.back.kind == ui::Color::Kind::Rgb) {
                SetRoleColours(widget_, QPalette::Button, ToQColor(c.back, QPalette::Button),
                               QPalette::ButtonText, ToQColor(c.fore, QPalette::Button));
            } else {
                SetRoleColours(widget_, QPalette::Button,
                               widget_->palette().color(QPalette::Active, QPalette::Button),
                               QPalette::ButtonText, ToQColor(c.fore, QPalette::Button));
            }
            break;
        case ControlKind::TextBox:
        case ControlKind::RichTextBox:
        case ControlKind::ComboBox:
        case ControlKind::ListBox:
            // Boxes and lists draw their field in Base and Text, not Window and WindowText.
            SetRoleColours(widget_, QPalette::Base, ToQColor(c.back, QPalette::Base),
                           QPalette::Text, ToQColor(c.fore, QPalette::Base));
            break;
        case ControlKind::ProgressBar:
        case ControlKind::Timer:
            break;
    }
    applied_.fore = c.fore;
    applied_.back = c.back;
}

void ControlView::SyncPicture() {
    const ui::Control& c = control_;
    if (c.kind != ControlKind::PictureBox && c.kind != ControlKind::Image)
        return;
    // Pictures are compared by pointer, so a new Picture object is drawn again even with equal
    // pixels.
    if (applied_.valid && c.picture == applied_.picture && c.stretch == applied_.stretch)
        return;
    auto* label = static_cast<QLabel*>(widget_);
    QPixmap pixmap = c.picture ? ToPixmap(*c.picture) : QPixmap();
    const double scale = owner_.Scale();
    // A 64x32 picture at scale 1.5 becomes 64 * 15 * 1.5 / 15 = 96 by 48 pixels; a stretched Image
    // is left as it is, since the label scales it to fit.
    if (!pixmap.isNull() && scale != 1.0 && !(c.kind == ControlKind::Image && c.stretch)) {
        // A picture shown at its own size grows with the layout.
        pixmap = pixmap.scaled(QSize(ToPixels(pixmap.width() * data::kTwipsPerPixel, scale),
                                     ToPixels(pixmap.height() * data::kTwipsPerPixel, scale)),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    label->setPixmap(pixmap);
    label->setScaledContents(c.kind == ControlKind::Image && c.stretch);
    applied_.picture = c.picture;
    applied_.stretch = c.stretch;
}

void ControlView::SyncTimer() {
    const ui::Control& c = control_;
    // An interval of 0 or less, or a disabled control, stops the timer.
    const bool running = c.enabled && c.interval > 0;
    // With the running state unchanged, only a new interval on a running timer gets past this;
    // start then begins the count again. While stopped, a new interval is not recorded until the
    // next start.
    if (running == applied_.timerRunning && (!running || c.interval == applied_.interval))
        return;
    if (running) {
        timer_->start(c.interval);
    } else {
        timer_->stop();
    }
    applied_.timerRunning = running;
    applied_.interval = c.interval;
}

}  // namespace ardo::qtui
