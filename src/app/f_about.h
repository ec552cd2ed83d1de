#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about window: the program's version, the information and licence
// texts of the interface language, and a button that writes to the maker
// (off while no contact address is set).
class f_about : public QDialog
{
    Q_OBJECT

public:
    // contact runs the help menu's contact item.
    explicit f_about(std::function<void()> contact, QWidget *parent = nullptr);

    // The information and licence files of a language: French for
    // "Francais", English for any other.
    static QString infoFile(const QString &language);
    static QString licenceFile(const QString &language);

    QLabel *Label1 = nullptr;
    QLabel *lab_ttr = nullptr;
    std::array<QLabel *, 2> lab_version{};
    QPlainTextEdit *txt_info = nullptr;
    QPlainTextEdit *txt_licence = nullptr;
    QPushButton *bt_contact = nullptr;
    QPushButton *bt_ok = nullptr;

private:
    void createControls();
    void Form_Load();
    static void showTextFile(QPlainTextEdit *box, const QString &path);

    std::function<void()> m_contact;
};
