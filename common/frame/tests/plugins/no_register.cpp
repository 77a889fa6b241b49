// A library in the plug-in folder that is no plug-in.
extern "C" int somethingElse() { return 1; }
