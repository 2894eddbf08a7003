#pragma once
// Prototype folder listing and its name cache.
