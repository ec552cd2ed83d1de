#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The mail window: recipients, subject, body and the name under which the
// one file is attached. Send hands the message to the desktop's mail
// program, whose own window shows it for the user to send; there is no
// address book here.
class f_mapi : public QDialog
{
    Q_OBJECT

public:
    // attachment: the file to attach; sendFolder: the folder of this send,
    // which takes a copy of the file when the user renames it.
    f_mapi(const QString &attachment, const QString &sendFolder, QWidget *parent = nullptr);

    // False when the desktop has no way to hand a message over; the
    // "MapiLoad" report has been shown and the window is not to be shown.
    bool isLoaded() const { return m_loaded; }
    // True once the mail program has the message.
    bool wasHanded() const { return m_handed; }
    QString attachmentPath() const { return m_attachment; }

    QLabel *lab_to = nullptr;
    QLineEdit *txt_addr = nullptr;
    QLabel *lab_subject = nullptr;
    QLineEdit *txt_subject = nullptr;
    QLabel *lab_atach = nullptr;
    QLineEdit *txt_atach = nullptr;
    QPlainTextEdit *txt_msgNote = nullptr;
    QLabel *lab_note = nullptr;
    QPushButton *bt_send = nullptr;

    void txt_addr_Change();
    void bt_send_Click();

protected:
    // Form_Activate: the attachment's name selected, ready to be retyped.
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void createControls();
    void layOut();
    void LoadLang();
    void keepNoteReadable();
    void connectControls();
    void selectRecipient(int start);

    QString m_attachment;   // txt_atach's tag: the path of the file
    QString m_sendFolder;
    bool m_loaded = false;
    bool m_handed = false;
};
