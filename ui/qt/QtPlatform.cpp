#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPixmapCache>
#include <QScreen>
#include <algorithm>

#include "ui/Desktop.h"
#include "ui/qt/Appearance.h"
#include "ui/qt/Cp1252.h"
#include "ui/qt/QtPrinter.h"
#include "ui/qt/WindowLayer.h"
#include "ui/qt/WindowView.h"

namespace ardo::qtui {
namespace {

QRect PrimaryScreen(bool available) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QRect(0, 0, 800, 600);
    return available ? screen->availableGeometry() : screen->geometry();
}

QString DialogText(const std::string& bytes) {
    QString text = DecodeCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

}  // namespace

QtPlatform::QtPlatform(QtOptions options) : options_(std::move(options)) {
    if (options_.scale) {
        scale_ = *options_.scale;
    } else if (options_.fitWidthTwips > 0 && options_.fitHeightTwips > 0) {
        const QSize layout(ToPixels(options_.fitWidthTwips, 1.0),
                           ToPixels(options_.fitHeightTwips, 1.0));
        scale_ = FitScale(PrimaryScreen(true).size(), layout);
    }
}

QtPlatform::~QtPlatform() {
    Shutdown();
    for (const QPointer<WindowView>& view : detached_)
        delete view.data();
}

void QtPlatform::Attach(ui::Desktop& desktop) {
    desktop_ = &desktop;
}

int QtPlatform::ScreenWidthTwips() const {
    return ToTwips(PrimaryScreen(false).width(), scale_);
}

int QtPlatform::ScreenHeightTwips() const {
    return ToTwips(PrimaryScreen(false).height(), scale_);
}

int QtPlatform::WorkAreaWidthTwips() const {
    return ToTwips(PrimaryScreen(true).width(), scale_);
}

QWidget* QtPlatform::TopVisibleWidget() const {
    if (desktop_ == nullptr)
        return nullptr;
    for (const ui::Window* w : desktop_->Order()) {
        auto it = views_.find(w);
        if (it != views_.end() && it->second && it->second->isVisible())
            return it->second;
    }
    return nullptr;
}

void QtPlatform::MessageBox(const std::string& title, const std::string& text) {
    if (ended_)
        return;
    QMessageBox box(QMessageBox::NoIcon, DecodeCp1252(title), DialogText(text), QMessageBox::Ok,
                    TopVisibleWidget());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtPlatform::WindowChanged(ui::Window& window, ui::WindowEvent event) {
    if (event != ui::WindowEvent::Unloaded)
        return;  // the next refresh shows or hides it
    auto it = views_.find(&window);
    if (it == views_.end())
        return;
    WindowView* view = it->second.data();
    views_.erase(it);
    std::erase(stacked_, view);
    if (view != nullptr) {
        // Its widgets may be running the handler that unloaded it: delete them later.
        view->Detach();
        detached_.emplace_back(view);
    }
    // The style keeps pixmaps drawn for each palette of each window's widgets; those of an
    // unloaded window are never drawn again but would stay until the cache is full (about
    // 10 MB after some 40 tests). The windows still shown draw theirs again.
    QPixmapCache::clear();
}

void QtPlatform::Refresh() {
    if (ended_ || desktop_ == nullptr)
        return;
    const std::vector<ui::Window*>& order = desktop_->Order();

    // A view whose window left the order without being reported is dropped unread.
    for (auto it = views_.begin(); it != views_.end();) {
        if (std::find(order.begin(), order.end(), it->first) == order.end()) {
            if (it->second) {
                std::erase(stacked_, it->second.data());
                it->second->Detach();
                detached_.push_back(it->second);
            }
            it = views_.erase(it);
        } else {
            ++it;
        }
    }

    // Bottom of the window order first, so that windows shown together open in order.
    WindowView* newest = nullptr;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        ui::Window* w = *it;
        QPointer<WindowView>& view = views_[w];
        if (!view)
            view = new WindowView(*this, *desktop_, *w);
        if (view->Sync()) {
            // A window shown again keeps its old place in the window system's stack, below
            // windows made since: its place is unknown until the stacking below sets it.
            newest = view;
            std::erase(stacked_, newest);
        }
    }
    std::erase_if(stacked_, [](const WindowView* v) { return !v->isVisible(); });
    ApplyStacking();
    if (newest != nullptr)
        newest->activateWindow();
    ApplyCursor();
    std::erase_if(detached_, [](const QPointer<WindowView>& v) { return v.isNull(); });
}

void QtPlatform::ApplyStacking() {
    std::vector<const WindowView*> wanted;
    for (const ui::Window* w : desktop_->Order()) {
        auto it = views_.find(w);
        if (it != views_.end() && it->second && it->second->isVisible()) {
            wanted.push_back(it->second.data());
        }
    }
    if (wanted == stacked_)
        return;
    for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
        const_cast<WindowView*>(*it)->raise();
    }
    stacked_ = std::move(wanted);
}

void QtPlatform::UserRaised(WindowView& view) {
    if (ended_ || desktop_ == nullptr || desktop_->Busy() || view.Model() == nullptr)
        return;
    if (!stacked_.empty() && stacked_.front() == &view)
        return;
    if (KeptBelow(*view.Model()))
        return;  // the window system leaves it at the bottom
    // The window system brings a clicked window to the top; the window order follows.
    view.raise();
    desktop_->BringToFront(ui::WindowName{view.Model()->Name()});
    std::erase(stacked_, &view);
    stacked_.insert(stacked_.begin(), &view);
}

void QtPlatform::ApplyCursor() {
    bool wait = false;
    for (const ui::Window* w : desktop_->Order()) {
        if (w->visible && w->pointer == ui::MousePointer::Hourglass)
            wait = true;
    }
    if (wait == waitCursor_)
        return;
    if (wait) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::restoreOverrideCursor();
    }
    waitCursor_ = wait;
}

void QtPlatform::Fatal(const std::string& text) {
    if (ended_)
        return;
    Refresh();  // the report stands over the windows as the failure left them
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ui::kProgramTitle), DialogText(text),
                    QMessageBox::Ok, TopVisibleWidget());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    exitCode_ = 1;
    Shutdown();
    if (loop_ != nullptr)
        loop_->exit(exitCode_);
}

void QtPlatform::End() {
    if (ended_)
        return;
    exitCode_ = 0;
    Shutdown();
    if (loop_ != nullptr)
        loop_->exit(exitCode_);
}

int QtPlatform::Run() {
    if (!ended_) {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    return exitCode_;
}

void QtPlatform::Shutdown() {
    ended_ = true;
    if (waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
    for (auto& [window, view] : views_) {
        if (view) {
            view->Close();
            view->deleteLater();
            detached_.push_back(view);
        }
    }
    views_.clear();
    stacked_.clear();
}

ui::Printer* QtPlatform::DefaultPrinter() {
    // Looked up again while there is none, so a printer installed meanwhile is found.
    if (!printer_) {
        printer_ = options_.printPdf
                       ? QtPrinter::ForPdf(QFile::decodeName(options_.printPdf->c_str()))
                       : QtPrinter::ForDefaultPrinter();
    }
    return printer_.get();
}

QWidget* QtPlatform::WidgetOf(const ui::Window& window, const ui::Control* control) const {
    auto it = views_.find(&window);
    if (it == views_.end() || !it->second)
        return nullptr;
    return control == nullptr ? it->second.data() : it->second->WidgetOf(*control);
}

}  // namespace ardo::qtui
