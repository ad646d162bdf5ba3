// SPDX-License-Identifier: LicenseRef-Proprietary
// The building of the main window's parts: the top row with its buttons, the sidebar column, the
// bars over the folder, the screens and the inspector column; the grid and viewer screens and the
// browse bar once a folder's models exist.
#include "CorvaneTessora/MainWindow.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/BrandMark.h"
#include "CorvaneTessora/AdvancedSearchView.h"
#include "CorvaneTessora/AlignTimeDialogs.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/BrowseBar.h"
#include "CorvaneTessora/BrowseReactions.h"
#include "CorvaneTessora/FilterControl.h"
#include "CorvaneTessora/FolderLoadingView.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/OpenPanel.h"
#include "CorvaneTessora/QuickSearchField.h"
#include "CorvaneTessora/Screens.h"
#include "CorvaneTessora/ShortcutMap.h"
#include "CorvaneTessora/SortMenu.h"
#include "CorvaneTessora/TessoraCommands.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/InspectorView.h"
#include "CorvaneTessora/grid/PhotoLayerView.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CorvaneTessora/navigation/FileManager.h"
#include "CorvaneTessora/navigation/FolderMessageView.h"
#include "CorvaneTessora/navigation/PathBar.h"
#include "CorvaneTessora/navigation/SidebarView.h"
#include "CorvaneTessora/navigation/TabBar.h"
#include "CorvaneTessora/navigation/UDisks.h"
#include "CorvaneTessora/navigation/WelcomeView.h"
#include "CorvaneTessora/stacks/StackKeywordSync.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "platform/ProcessLauncher.h"
#include "platform/TaskPool.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The two toolbar symbols, drawn so that they look the same on every desktop: a question mark in
// a circle, and a window with its right-hand panel.
QIcon toolbarSymbol(bool guide) {
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        QPixmap pixmap(36, 36);
        pixmap.setDevicePixelRatio(2);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = mode == QIcon::Normal ? QColor(232, 231, 226) : QColor(120, 120, 120);
        painter.setPen(QPen(ink, 1.4));
        painter.setBrush(Qt::NoBrush);
        if (guide) {
            painter.drawEllipse(QRectF(1.5, 1.5, 15, 15));
            QFont font = painter.font();
            font.setPixelSize(11);
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(QRectF(1.5, 1.5, 15, 15), Qt::AlignCenter, QStringLiteral("?"));
        } else {
            painter.drawRoundedRect(QRectF(1.5, 3.5, 15, 11), 2, 2);
            painter.drawLine(QPointF(11, 3.5), QPointF(11, 14.5));
        }
        painter.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

// The sidebar at its narrowest.
constexpr int sidebarNarrowest = 220;

}  // namespace

void MainWindow::buildScreens() {
    // The sidebar column beside the detail column: the tab bar over the welcome screen, the missing
    // folder's message or the folder's screens (with the path bar over the big photo).
    auto* window = new QWidget(this);
    auto* windowColumn = new QVBoxLayout(window);
    windowColumn->setContentsMargins(0, 0, 0, 0);
    windowColumn->setSpacing(0);
    // The top row: the brand mark centred over the whole width (clicks pass through it), and at its
    // right end the window's two buttons.
    auto* brandBar = new QWidget(window);
    brandBar->setObjectName("brandBar");
    brandBar->setFixedHeight(52);
    auto* brandRow = new QGridLayout(brandBar);
    brandRow->setContentsMargins(0, 0, 10, 0);
    auto* mark = new BrandMark(AppIdentity::tessora(), true, brandBar);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    brandRow->addWidget(mark, 0, 0, Qt::AlignCenter);
    brandRow->addWidget(buildWindowButtons(brandBar), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    windowColumn->addWidget(brandBar);
    auto* split = new QSplitter(Qt::Horizontal, window);
    split->setObjectName("mainSplit");
    windowColumn->addWidget(split, 1);
    split->setChildrenCollapsible(false);
    SidebarView::Desktop desktop;
    desktop.showInFileManager = [this](const std::string& path) {
        FileManager::showItemLater(this, path, platform::ProcessLauncher::system());
    };
    desktop.canEject = [](const std::string& mountPoint) { return UDisks::available() && !mountPoint.empty(); };
    desktop.eject = [this](const std::string& mountPoint) {
        std::string source;
        for (const auto& mount : app_.mounts().mounts())
            if (mount.mountPoint == mountPoint) source = mount.source;
        if (source.empty()) return;
        platform::TaskPool::background().submit([source] { (void)UDisks::eject(source); });
    };
    // The sidebar column: the quick search sits at its top while a tab is open (added with the
    // browse state), over the disks and favourites.
    sideColumn_ = new QWidget(split);
    sideColumn_->setObjectName("sideColumn");
    sideColumn_->setMinimumWidth(sidebarNarrowest);
    sideColumn_->setMaximumWidth(360);
    auto* sideLayout = new QVBoxLayout(sideColumn_);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(0);
    sidebar_ = new SidebarView(app_.navigator(), [this](const std::string& folder) { app_.session().open(folder); },
                               std::move(desktop), sideColumn_);
    sideLayout->addWidget(sidebar_, 1);
    auto* central = new QWidget(split);
    central->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    TabBar::Actions actions;
    actions.select = [this](const std::string& id) { app_.session().select(id); };
    actions.close = [this](const std::string& id) { app_.session().close(id); };
    actions.move = [this](const std::set<std::size_t>& from, std::size_t to) { app_.session().moveTabs(from, to); };
    actions.openFolder = [this] { openFolder(); };
    // The sort-and-filter bar over the tab bar, filled once the browse state exists and shown only
    // while a tab is open.
    browseBar_ = new QWidget(central);
    browseBar_->setObjectName("browseBar");
    // As high as its rows (BrowseBar): one of 34, or two at a narrow window.
    browseBar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    browseBar_->setAutoFillBackground(true);
    QPalette barPalette = browseBar_->palette();
    barPalette.setColor(QPalette::Window, QColor::fromRgbF(0.12f, 0.12f, 0.12f));
    browseBar_->setPalette(barPalette);
    browseBar_->hide();
    column->addWidget(browseBar_);
    auto* barLine = new QFrame(central);
    barLine->setObjectName("browseBarLine");
    barLine->setFixedHeight(1);
    barLine->setAutoFillBackground(true);
    QPalette linePalette = barLine->palette();
    // Black at 35 % over the bar's grey.
    linePalette.setColor(QPalette::Window, QColor(20, 20, 20));
    barLine->setPalette(linePalette);
    barLine->hide();
    browseBarLine_ = barLine;
    column->addWidget(barLine);
    tabBar_ = new TabBar(std::move(actions), central);
    column->addWidget(tabBar_);
    pathBar_ = new PathBar([this] {
        if (LevelCoordinator* coordinator = app_.existingCoordinator()) coordinator->backToGrid();
    }, central);
    column->addWidget(pathBar_);
    body_ = new QSplitter(Qt::Horizontal, central);
    body_->setChildrenCollapsible(false);
    screens_ = new QStackedWidget(body_);
    // The photos' screen may be as narrow as the smallest window leaves beside the sidebar and the
    // inspector at their narrowest. A minimum taken from its own parts instead (a status line at
    // full length once the grid was widened) would outgrow the window: the splitters would then
    // push the inspector past its right edge, and dragging back could not bring it in again.
    screens_->setMinimumWidth(smallestWidth - sidebarNarrowest - InspectorView::minimumWidth - split->handleWidth() -
                              body_->handleWidth());
    body_->addWidget(screens_);
    body_->setStretchFactor(0, 1);
    column->addWidget(body_, 1);
    split->addWidget(sideColumn_);
    split->addWidget(central);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 1060});

    welcome_ = new WelcomeView([this](const std::string& path) { app_.session().open(path); },
                               [](QWidget* parent) { return openFolderPanel(parent); },
                               [this] { openWindow(QStringLiteral("guide")); }, screens_);
    screens_->addWidget(welcome_);
    rebuildWelcome();

    missing_ = new FolderMessageView([this](const std::string& folder) { app_.session().open(folder); }, std::nullopt,
                                     screens_);
    missing_->setObjectName("missing");
    screens_->addWidget(missing_);

    folderScreen_ = new FolderLoadingView(screens_);
    folderText_ = folderScreen_->text();
    screens_->addWidget(folderScreen_);
    setCentralWidget(window);
    // The inspector column is there from the start, also with no folder open: it says that no photo
    // is selected, and its button shows and hides it on the welcome screen as anywhere else.
    addInspector();
    updateTabBar();
    updateScreen();
}

QWidget* MainWindow::buildWindowButtons(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName("windowButtons");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const auto button = [box](const char* name, const QString& text, const QString& help, bool guide) {
        auto* b = new QToolButton(box);
        b->setObjectName(QLatin1String(name));
        b->setAutoRaise(true);
        b->setText(text);
        b->setIcon(toolbarSymbol(guide));
        b->setIconSize(QSize(18, 18));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setToolTip(help);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    const auto keys = [](const char* command) {
        return shortcuts::forCommand(command).toString(QKeySequence::NativeText);
    };
    guideButton_ = button("guideButton", tr("Guide"),
                          tr("How Corvane Tessora works, part by part (%1)").arg(keys("guide")), true);
    connect(guideButton_, &QToolButton::clicked, this, [this] { openWindow(QStringLiteral("guide")); });
    inspectorButton_ = button("inspectorButton", tr("Inspector"),
                              tr("Show or hide the inspector (%1)").arg(keys("toggleInspector")), false);
    // The same as View › Show Inspector: the model stores the choice for the next launch.
    connect(inspectorButton_, &QToolButton::clicked, this,
            [this] { app_.inspector().setShown(!app_.inspector().isShown()); });
    row->addWidget(guideButton_);
    row->addWidget(inspectorButton_);
    return box;
}

void MainWindow::addInspector() {
    InspectorModel& model = app_.inspector();
    inspector_ = new InspectorView(model, app_.viewer(), app_.cull(), app_.sharedSettings(), body_);
    body_->addWidget(inspector_);
    // The clock rows follow every change of the bodies' offsets, the sibling's included.
    QPointer<BodyClock> clock(&app_.bodyClock());
    inspector_->setClockOffset([clock](const PhotoDetails& details) {
        return clock ? clock->bodies().clockOffset(details.cameraSerial, details.model) : 0.0;
    });
    connect(clock, &BodyClock::bodiesChanged, inspector_, [inspector = inspector_] { inspector->clockChanged(); });
    body_->setStretchFactor(1, 0);
    body_->setSizes({width() - InspectorView::idealWidth, InspectorView::idealWidth});
    connect(&model, &InspectorModel::isShownChanged, this, &MainWindow::updateScreen);
}

void MainWindow::ensureScreens() {
    if (gridScreen_ || !app_.sidecars()) return;
    LevelCoordinator& coordinator = app_.coordinator();
    gridScreen_ = new GridScreenWithBar(app_.grid(), app_.cull(), *app_.sidecars(), coordinator, screens_);
    viewerScreen_ = new ViewerScreen(app_.viewer(), app_.photoView(), app_.cull(), *app_.sidecars(), coordinator.browse(),
                                     [this](const std::string& path) { app_.session().open(path); }, screens_,
                                     [this] { app_.session().setIncludeSubfolders(true); });
    screens_->addWidget(gridScreen_);
    screens_->addWidget(viewerScreen_);
    connect(&coordinator, &LevelCoordinator::shownChanged, this, &MainWindow::updateScreen);
    connect(&coordinator, &LevelCoordinator::layoutChanged, this, &MainWindow::updatePathBar);
    addBrowseBar(coordinator);
    if (BodyClock* clock = coordinator.clock()) {
        QPointer<MainWindow> window(this);
        clock->onFailure = [window](const QString& message) {
            if (window) QMessageBox::warning(window, BodyClock::tr("Camera Clocks"), message);
        };
    }
    QPointer<MainWindow> window(this);
    app_.stacks().onSaveFailed = [window](const std::string& folder, const std::string& message) {
        if (!window) return;
        QMessageBox::warning(window, tr("Stacks"),
                             tr("The stack changes of “%1” could not be saved (%2). They last until Corvane Tessora quits.")
                                 .arg(QString::fromStdString(folder), QString::fromStdString(message)));
    };
    if (StackKeywordSync* keywords = app_.keywords()) {
        keywords->onFailure = [window](const QString& message) {
            if (window) QMessageBox::warning(window, tr("Stacks"), message);
        };
    }
    connect(&app_.viewer(), &ViewerController::folderRemovedChanged, this, &MainWindow::updateScreen);
    for (auto signal : {&ViewerController::stateChanged, &ViewerController::folderChanged})
        connect(&app_.viewer(), signal, this, &MainWindow::updatePathBar);
    connectInspector(coordinator);
}

void MainWindow::addBrowseBar(LevelCoordinator& coordinator) {
    // The shown photos follow the browse state: marks and searches at once, typing once it settles.
    // A search or a filter is the user's own re-arrangement: the photo on screen stays current.
    new BrowseReactions(
        coordinator.browse(), app_.main(),
        [&coordinator] {
            coordinator.anchorCurrent();
            coordinator.refresh();
        },
        this);
    auto* layout = new QHBoxLayout(browseBar_);
    layout->setContentsMargins(0, 0, 0, 0);
    // The filter bar keeps its size at the right end; a crowded bar takes the room from the sort
    // control's side, so the chips never move under the pointer.
    auto* sort = new SortMenu(coordinator, app_.session(), commands_->sortMenu());
    auto* filters = new FilterControl(coordinator);
    layout->addWidget(new BrowseBar(*sort, *filters, browseBar_));
    quickSearch_ = new QuickSearchField(coordinator.browse(), sideColumn_);
    static_cast<QVBoxLayout*>(sideColumn_->layout())->insertWidget(0, quickSearch_);
    updateBrowseBars();
    commands_->followCoordinator();
    new AlignTimeDialogs(coordinator, *this);
    connect(&coordinator.browse(), &BrowseModel::findRequested, this, [this, &coordinator] {
        // Without a tab there is nothing to search.
        if (!app_.session().current()) return;
        if (advancedSearch_) {
            advancedSearch_->raise();
            return;
        }
        advancedSearch_ = new AdvancedSearchView(coordinator.browse(), coordinator, this);
        advancedSearch_->setAttribute(Qt::WA_DeleteOnClose);
        placeAsSheet(*advancedSearch_);
        advancedSearch_->open();
    });
}

}  // namespace corvane
