#!/bin/sh
# Rebakes assets/fonts/*.font from the Debian font packages. A developer step: the baked files
# are committed, and the build needs neither these packages nor FreeType.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
packages="fonts-liberation2 fonts-paratype fonts-blankenburg fonts-gfs-theokritos fonts-misaki libfreetype-dev pkg-config"
missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bake_fonts >/dev/null
"$build/bake_fonts" "$root/assets/fonts" "$here/bake_fonts.glyphs"
