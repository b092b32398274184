#include "app/RecordFileDialog.h"

#include <QFileInfo>

RecordFileDialog::RecordFileDialog(QFileDialog::AcceptMode mode, const QString &objectName, QWidget *parent)
    : QFileDialog(parent)
{
    setObjectName(objectName);
    setAcceptMode(mode);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setNameFilter(QStringLiteral("Заявка (*.zay)"));
    setDefaultSuffix(QStringLiteral("zay"));
    setWindowModality(Qt::ApplicationModal);
}

bool RecordFileDialog::execute(const QString &title)
{
    setWindowTitle(title);
    if (!m_fileName.isEmpty() && QFileInfo(m_fileName).isAbsolute())
        setDirectory(QFileInfo(m_fileName).absolutePath());
    selectFile(m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).fileName());
    if (exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = selectedFiles();
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen.constFirst();
    return true;
}
