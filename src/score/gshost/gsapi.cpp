/*
 * Loads the Ghostscript library by name and resolves its entry points into the function pointers,
 * keeping a readable message for the first failure.
 */
#include "score/gshost/gsapi.h"

bool GsApi::load(const QString &libraryName)
{
    m_library.setFileName(libraryName);
    if (!m_library.load()) {
        m_error = QStringLiteral("The Ghostscript library %1 cannot be loaded: %2")
                      .arg(libraryName, m_library.errorString());
        return false;
    }
    // && stops at the first missing symbol, so m_error names that one and the pointers after it
    // are not resolved.
    return resolve(newInstance, "gsapi_new_instance")
        && resolve(deleteInstance, "gsapi_delete_instance")
        && resolve(setStdio, "gsapi_set_stdio")
        && resolve(setArgEncoding, "gsapi_set_arg_encoding")
        && resolve(initWithArgs, "gsapi_init_with_args")
        && resolve(exitInterpreter, "gsapi_exit")
        && resolve(runFile, "gsapi_run_file")
        && resolve(runString, "gsapi_run_string");
}

template<typename Function>
bool GsApi::resolve(Function &function, const char *symbol)
{
    // QLibrary::resolve gives a null pointer for an absent symbol, and the cast keeps it null.
    function = reinterpret_cast<Function>(m_library.resolve(symbol));
    if (!function)
        m_error = QStringLiteral("The Ghostscript library %1 has no function %2.")
                      .arg(m_library.fileName(), QLatin1String(symbol));
    return function != nullptr;
}
