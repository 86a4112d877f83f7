"""Steps of the content pipeline; assetgen.py runs them."""
