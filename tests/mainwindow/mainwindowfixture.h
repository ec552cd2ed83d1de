#pragma once

#include "mainwindow/f_main.h"
#include "userfoldertest.h"

#include <memory>

// The main window built on a new user's data folder.
class MainWindowTest : public UserFolderTest
{
protected:
    std::unique_ptr<f_main> build(QWidget *splash = nullptr) { return std::make_unique<f_main>(splash); }
};
