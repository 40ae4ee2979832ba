/*
 * Starts the inherited effect as a coroutine and does not wait for it.
 */
#include "puzzle/PolygonGlow.h"

void PolygonGlow::Start() { StartCoroutine(StartEffect()); }
