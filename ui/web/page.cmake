# Placeholder: the page build is added next.
