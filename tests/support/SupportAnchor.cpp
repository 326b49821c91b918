// Keeps the support library non-empty.
namespace qvtest { int SupportAnchor = 0; }
