#pragma once

#include <QLibrary>
#include <QString>

#include <ghostscript/iapi.h>

// The entry points of the Ghostscript library, loaded at run time so that the
// program runs (without score display) where the library is missing.
class GsApi
{
public:
    // Loads the library and resolves every entry point; on false,
    // errorString() names the library and what failed.
    bool load(const QString &libraryName);
    QString errorString() const { return m_error; }

    PFN_gsapi_new_instance newInstance = nullptr;
    PFN_gsapi_delete_instance deleteInstance = nullptr;
    PFN_gsapi_set_stdio setStdio = nullptr;
    PFN_gsapi_set_arg_encoding setArgEncoding = nullptr;
    PFN_gsapi_init_with_args initWithArgs = nullptr;
    PFN_gsapi_exit exitInterpreter = nullptr;
    PFN_gsapi_run_file runFile = nullptr;
    PFN_gsapi_run_string runString = nullptr;

private:
    template<typename Function>
    bool resolve(Function &function, const char *symbol);

    QLibrary m_library;
    QString m_error;
};
