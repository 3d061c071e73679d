/*
 * Hands ChooseBatchPlatform the arguments before the application exists, since Qt picks its
 * platform plugin during construction.
 */
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    MainModule::ChooseBatchPlatform(QString::fromLocal8Bit(argv[0]), arguments);
    KvApplication app(argc, argv);
    return MainModule::Main(app);
}
