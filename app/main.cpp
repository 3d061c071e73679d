#include "shell/Startup.h"

int main(int argc, char** argv)
{
    KvApplication app(argc, argv);
    return MainModule::Main(app);
}
