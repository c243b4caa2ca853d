/*
 * The loader is called once, during construction, and not kept.
 */
#include "app/cfg/tables.h"

namespace cfg {

Tables::Tables(const TableLoader& loader) : tbLanguage_(loader("l10n_tblanguage")) {}

}  // namespace cfg
