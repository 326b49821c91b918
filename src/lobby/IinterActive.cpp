/*
 * Base answer: the state last stored by SetState; derived objects may override.
 */
#include "lobby/IinterActive.h"

namespace Quorvale {

InterActiceState IinterActive::GetState() { return interActiceState; }

}  // namespace Quorvale
