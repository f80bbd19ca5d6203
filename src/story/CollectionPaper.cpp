#include "story/CollectionPaper.h"

#include "platform/core/Engine.h"


namespace {
const eng::Registrar<CollectionPaper> kRegister("CollectionPaper", [](eng::TypeBuilder<CollectionPaper>& t) {
    t.field("prefsKey", &CollectionPaper::prefsKey);
    (void)t;
});
}  // namespace
