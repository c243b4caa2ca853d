/*
 * Asks the cube model for the faults of a solve input and reduces them to a verdict, a reason and
 * a list of suspect stickers.
 */
#include "vision/resolve/piece_check.h"

#include "cube/diagnosis.h"

namespace vision::resolve {

PieceReport check_pieces(const std::string& solve_input, int size) {
    PieceReport report;
    const cube::Diagnosis d = cube::find_faults(solve_input, size);
    report.valid = d.valid;
    if (d.valid) return report;
    report.reason = cube::fault_kind_name(d.faults.front().kind);
    // Other kinds of fault add no stickers, so an invalid report can have an empty list.
    for (const cube::Fault& f : d.faults)
        if (f.kind == cube::FaultKind::NoSuchPiece || f.kind == cube::FaultKind::DuplicatePiece ||
            f.kind == cube::FaultKind::WingFlipped)
            report.bad_stickers.insert(report.bad_stickers.end(), f.stickers.begin(),
                                       f.stickers.end());
    return report;
}

}  // namespace vision::resolve
