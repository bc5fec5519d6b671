#include "core/TCtrlTabFilter.h"
#include "core/TModelUtilsLog.h"
#include "core/TTervalisExceptions.h"

#include <cstdio>

using namespace tervalis;

int main(int argc, char* argv[])
{
    // Process-wide pieces first: the log writer and the global exception handler.
    core::TModelUtilsLog::Instance();
    core::TTervalisExceptions::Instance();

    core::TTervalisApplication app(argc, argv);
    core::TCtrlTabFilter::Install(&app);

    // The login window is the first window of the program and is not built yet; there is nothing
    // to run the message loop for.
    std::fputs("tervalis: a janela de login ainda não foi construída; o programa não pode iniciar.\n", stderr);
    return 2;
}
