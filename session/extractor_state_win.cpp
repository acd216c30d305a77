#include "session/extractor_state.hpp"

HMODULE UnaceModule = nullptr;
AceOpenRecord AceOpenData;
AceHeaderRecord AceHeaderData;
AceHandle AceArchive = nullptr;
int AceReadResult = 0;
int AceProcessResult = 0;
