#pragma once

namespace Quendrake {

/// Constraint satisfaction, and the search's pruning, improvement and
/// integrality tests.
inline constexpr double kTolerance = 1e-6;

/// The relaxation's bound test, a fixed variable, a variable's room to move
/// and a negligible coefficient.
inline constexpr double kBoundTolerance = 1e-9;

}  // namespace Quendrake
