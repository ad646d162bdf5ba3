// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/OpenPanel.h"

#include "MediaPreview/PhotoFolder.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QLineEdit>

namespace corvane {

OpenPanel::OpenPanel(QWidget* parent) : QFileDialog(parent) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setWindowTitle(tr("Open Folder…"));
    QStringList patterns;
    // Each extension is listed both as given and in upper case, so an extension jpg gives *.jpg
    // and *.JPG.
    for (const std::string& extension : photoExtensions()) {
        patterns << QStringLiteral("*.%1").arg(QString::fromStdString(extension));
        patterns << QStringLiteral("*.%1").arg(QString::fromStdString(extension).toUpper());
    }
    setNameFilters({tr("Folders and photos (%1)").arg(patterns.join(u' '))});
    setLabelText(QFileDialog::Accept, tr("Open"));
}

bool OpenPanel::choose(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    // Folders are accepted as they are. A file must be a photo, and missing paths are refused.
    if (!info.isDir() && !PhotoFolder::isPhoto(path.toStdString())) return false;
    chosen_ = platform::Paths::standardize(info.absoluteFilePath().toStdString());
    return true;
}

void OpenPanel::accept() {
    // Nothing typed or selected: the folder being shown is the choice.
    const auto* edit = findChild<QLineEdit*>();
    const QStringList selected = selectedFiles();
    QString path = selected.isEmpty() ? directory().absolutePath() : selected.front();
    // An empty name field overrides any selection and makes the shown directory the choice.
    if (edit && edit->text().trimmed().isEmpty()) path = directory().absolutePath();
    if (choose(path)) {
        // On success the dialog closes at once, without QFileDialog::accept, which in ExistingFile
        // mode would open a chosen folder instead of returning it.
        done(QDialog::Accepted);
        return;
    }
    // Anything refused falls back to the dialog's own Open handling.
    QFileDialog::accept();
}

std::optional<std::string> openFolderPanel(QWidget* parent) {
    OpenPanel panel(parent);
    if (panel.exec() != QDialog::Accepted) return std::nullopt;
    return panel.chosen();
}

}  // namespace corvane
