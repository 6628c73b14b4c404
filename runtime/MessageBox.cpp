#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MsgBoxPresenter& Presenter()
{
    static MsgBoxPresenter presenter;
    return presenter;
}
}  // namespace

void MsgBox(const QString& text, const QString& title, MsgIcon icon, QWidget* owner)
{
    if (Presenter()) {
        Presenter()(MsgBoxCall{text, title, icon});
        return;
    }
    QMessageBox box(icon == MsgIcon::Information ? QMessageBox::Information : QMessageBox::Critical, title,
                    text, QMessageBox::Ok, owner != nullptr ? owner : QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void SetMsgBoxPresenter(MsgBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}
