// Language tables: {"items": [{"key": ..., "value": ...}, ...]}.
#define LR_FUZZ_JSON_MUTATOR
#include "JsonMutator.h"

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "localization/LocalizationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma runs quietHeadless and then stores true; being static, it does so on the first
    // input only, so later inputs skip the set-up.
    static bool quiet = (fuzz::quietHeadless(), true);
    (void)quiet;
    LocalizationData table;
    std::string error;
    std::vector<std::string> problems;
    LocalizationData::parse(std::string(reinterpret_cast<const char*>(data), size), table, error, problems);
    return 0;
}
