#include "NoctilogApp.h"

static CNoctilogApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
