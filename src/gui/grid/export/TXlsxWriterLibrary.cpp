#include "gui/grid/export/TXlsxWriterLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

namespace {
struct TLoaded
{
    TXlsxWriterLibrary Library;
    bool Ok = false;
    QString Why;
    // The environment as the namespace's own C library sees it.
    char ***Environ = nullptr;

    TLoaded()
    {
        // A link-map namespace of its own: the library and its dependencies (the system
        // minizip among them) bind to one another and never to the program's symbols. The
        // minizip already loaded for the program would bind its inner calls to QuaZip's.
        void *handle = dlmopen(LM_ID_NEWLM, MINIAPPS_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            Why = QStringLiteral("无法加载 xlsx 写入库 %1：%2")
                      .arg(QLatin1String(MINIAPPS_XLSXWRITER_SONAME), QString::fromLocal8Bit(dlerror()));
            return;
        }
#define MINIAPPS_XLSX_RESOLVE(name)                                                                                    \
    Library.name = reinterpret_cast<decltype(Library.name)>(dlsym(handle, #name));                                     \
    if (!Library.name) {                                                                                               \
        Why = QStringLiteral("xlsx 写入库 %1 缺少函数 %2").arg(QLatin1String(MINIAPPS_XLSXWRITER_SONAME), #name);      \
        return;                                                                                                        \
    }
        MINIAPPS_XLSX_FUNCTIONS(MINIAPPS_XLSX_RESOLVE)
#undef MINIAPPS_XLSX_RESOLVE
        Environ = reinterpret_cast<char ***>(dlsym(handle, "environ"));
        Ok = true;
    }
};
} // namespace

const TXlsxWriterLibrary *TXlsxWriterLibrary::Get(QString *AErrorText)
{
    static const TLoaded loaded; // the library stays loaded for the life of the program
    // The namespace has a C library of its own, whose copy of the environment goes stale once
    // the program changes a variable (the old array is freed): it reads the program's.
    if (loaded.Environ)
        *loaded.Environ = environ;
    if (!loaded.Ok && AErrorText)
        *AErrorText = loaded.Why;
    return loaded.Ok ? &loaded.Library : nullptr;
}
