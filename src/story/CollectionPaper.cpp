#include "story/CollectionPaper.h"


namespace {
const eng::Registrar<CollectionPaper> kRegister("CollectionPaper", [](eng::TypeBuilder<CollectionPaper>& t) {
    t.field("prefsKey", &CollectionPaper::prefsKey);
    (void)t;
});
}  // namespace
